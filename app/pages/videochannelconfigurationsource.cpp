// The channel page's video source: the catalogue and RTSP editors, the descriptor they give, the
// Connect button with its host look-up, the connection status and the Line archive dialog.
#include <QHostAddress>

#include "channelstatus.h"
#include "log.h"
#include "mediasourcedescriptor.h"
#include "messageboxes.h"
#include "sourcedescriptor.h"
#include "ui_videochannelconfiguration.h"
#include "vcumodel.h"
#include "videochannelconfiguration.h"

namespace {

constexpr uint64_t kStatusLogLevel = 0x100;
constexpr const char* kRecorderKind = "регистратор";
constexpr int kLineArchiveItemCode = 1130;
constexpr int kNamedStreamsVcuType = 40;
// Rows whose cameras have no channel choice.
constexpr int kNoChannelItemCodes[] = {1133, 1139};
// These item-data roles on the source combo hold, in order, the row's item code, a 1/0 flag for
// whether its cameras offer a channel choice, and its stream template list.
constexpr int kItemCodeRole = Qt::UserRole;
constexpr int kChannelChoiceRole = Qt::UserRole + 1;
constexpr int kStreamTemplatesRole = Qt::UserRole + 5;

// Returns the row's main URL template followed by its tab-separated extra templates. For example,
// extras "a\tb" give [urlTemplate, a, b]. A row without extras gives an empty list, even though it
// has a main template.
QStringList streamTemplatesOf(const VcuModelRecord& row)
{
    const QString extra = QString::fromUtf8(row.extraTemplates);
    if (extra.isEmpty())
        return {};
    return QStringList{QString::fromUtf8(row.urlTemplate)} + extra.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
}

bool hasNoChannelChoice(int itemCode)
{
    return std::find(std::begin(kNoChannelItemCodes), std::end(kNoChannelItemCodes), itemCode) !=
           std::end(kNoChannelItemCodes);
}

QStringList mainSubStreams()
{
    return {CVideoChannelConfiguration::tr("main"), CVideoChannelConfiguration::tr("sub")};
}

QStringList namedStreams()
{
    return {CVideoChannelConfiguration::tr("Normal"), CVideoChannelConfiguration::tr("Original"),
            CVideoChannelConfiguration::tr("Low"), CVideoChannelConfiguration::tr("Minimum")};
}

}  // namespace

// Rebuilds the source list vendor by vendor and model by model, in the order the model table gives
// them. Each row is labelled "kind vendor model" and gets its three data roles by index right
// after being added. A row counts as a DVR only when its kind text equals kRecorderKind exactly.
void CVideoChannelConfiguration::fillVideoSources()
{
    QComboBox* box = m_ui->sourceTypeComboBox;
    box->clear();
    QVector<const VcuModelRecord*> vendors;
    getVcuVendors(&vendors);
    for (const VcuModelRecord* vendor : vendors) {
        QVector<const VcuModelRecord*> models;
        getVcuModelsOfVendor(&models, vendor);
        for (const VcuModelRecord* row : models) {
            const QString kind = QByteArray(row->kind) == kRecorderKind ? tr("DVR") : tr("Camera");
            // A non-numeric item code converts to 0.
            const unsigned itemCode = QByteArray(row->itemCode).toUInt();
            box->addItem(
                QStringLiteral("%1 %2 %3").arg(kind, QString::fromUtf8(row->vendor), QString::fromUtf8(row->model)));
            const int index = box->count() - 1;
            box->setItemData(index, itemCode, kItemCodeRole);
            box->setItemData(index, hasNoChannelChoice(int(itemCode)) ? 0 : 1, kChannelChoiceRole);
            box->setItemData(index, streamTemplatesOf(*row), kStreamTemplatesRole);
        }
    }
}

int CVideoChannelConfiguration::selectedItemCode() const
{
    const QVariant code = m_ui->sourceTypeComboBox->currentData(kItemCodeRole);
    // Gives -1 when nothing is selected or the row carries no code.
    return code.isValid() ? code.toInt() : -1;
}

int CVideoChannelConfiguration::selectedChannelChoice() const
{
    // An invalid QVariant converts to 0, so an empty selection counts as having no channel choice.
    return m_ui->sourceTypeComboBox->currentData(kChannelChoiceRole).toInt();
}

void CVideoChannelConfiguration::fillStreamNames(const QStringList& names)
{
    m_ui->cbQSTStream->clear();
    m_ui->cbQSTStream->addItems(names);
}

// Refills the channel list with 1..channelCount, keeping the previous position when it is still in
// range. The stream list is then chosen as follows. A streamCount of 0 gives main/sub. If the
// number of tab-separated parts disagrees with streamCount, an error is shown and the stream list
// is left as it was. vcuType 40 gives the named streams. Any other row gets numbered streams with
// their templates as item data.
void CVideoChannelConfiguration::fillStreamCombos(bool channelChoice)
{
    m_ui->gbChannel->setEnabled(channelChoice);
    // When there is no channel choice, the channel group is disabled and neither list is touched.
    if (!channelChoice)
        return;
    QComboBox* channels = m_ui->channelNumberComboBox;
    const int previous = channels->currentIndex();
    channels->clear();
    const VcuModelRecord* row = findVcuModel(selectedItemCode());
    if (!row)
        return;
    for (int i = 1; i <= row->layout.channelCount; ++i)
        channels->addItem(QString::number(i));
    if (previous >= 0 && previous < channels->count())
        channels->setCurrentIndex(previous);

    if (row->streamCount == 0) {
        fillStreamNames(mainSubStreams());
        return;
    }
    const QStringList parts = QString::fromUtf8(row->extraTemplates).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    if (parts.size() != row->streamCount) {
        showCriticalMessage(tr("Source database was damaged!"), this);
        return;
    }
    if (QByteArray(row->vcuType).toInt() == kNamedStreamsVcuType) {
        // Only the count is compared, so repeated calls keep the user's current named stream.
        if (m_ui->cbQSTStream->count() != namedStreams().size())
            fillStreamNames(namedStreams());
        return;
    }
    m_ui->cbQSTStream->clear();
    // For example, streamCount 3 with parts "t1\tt2\tt3" gives items "1", "2" and "3", carrying
    // t1, t2 and t3.
    for (int i = 1; i <= row->streamCount; ++i)
        m_ui->cbQSTStream->addItem(QString::number(i), parts[i - 1]);
}

void CVideoChannelConfiguration::slotVideoSourceChanged(int index)
{
    // An index of -1, as after the combo is cleared, still reports a source change.
    if (index >= 0) {
        fillStreamCombos(selectedChannelChoice() == 1);
        const int itemCode = selectedItemCode();
        const bool lineArchive = itemCode == kLineArchiveItemCode;
        m_ui->gbArchiveSettings->setEnabled(lineArchive);
        m_ui->gbArchiveSettings->setVisible(lineArchive);
        // storesStream sets the stream group first. A row with templates then overrides it to
        // enabled and names its streams "main", "stream 2", "stream 3", and so on, one per
        // template.
        m_ui->gbStream->setEnabled(ChannelSourceSettings::storesStream(itemCode));
        const QStringList templates = m_ui->sourceTypeComboBox->currentData(kStreamTemplatesRole).toStringList();
        if (!templates.isEmpty()) {
            m_ui->gbStream->setEnabled(true);
            QStringList names{tr("main")};
            for (int i = 2; i <= templates.size(); ++i)
                names.append(tr("stream %1").arg(i));
            fillStreamNames(names);
        }
    }
    emitChange(ChannelChange::Source);
}

void CVideoChannelConfiguration::slotVideoSourceGroup(int id)
{
    // Every editor is disabled first and only those of the chosen kind are enabled again. Any
    // other id, such as the 0 passed by showSourceInEditors, leaves only the Connect button
    // usable.
    for (QWidget* editor : std::initializer_list<QWidget*>{
             m_ui->gbCameraDVR, m_ui->gbIPaddress, m_ui->gbPort, m_ui->gbStream, m_ui->gbChannel, m_ui->gbLogin,
             m_ui->gbPassword, m_ui->RTSPString, m_ui->cbFFMpeg, m_ui->gbCameraLook})
        editor->setEnabled(false);
    m_ui->gbArchiveSettings->hide();
    m_ui->btConnect->setEnabled(true);

    if (id == ChannelSourceSettings::kRtspSource) {
        for (QWidget* editor : std::initializer_list<QWidget*>{m_ui->RTSPString, m_ui->cbFFMpeg, m_ui->gbCameraLook})
            editor->setEnabled(true);
    } else if (id == ChannelSourceSettings::kCameraSource) {
        for (QWidget* editor : std::initializer_list<QWidget*>{m_ui->gbCameraDVR, m_ui->gbIPaddress, m_ui->gbPort,
                                                               m_ui->gbChannel, m_ui->gbLogin, m_ui->gbPassword,
                                                               m_ui->gbCameraLook})
            editor->setEnabled(true);
        // The stream list is filled by fillStreamCombos first. The line-archive, main/sub and
        // stored-stream cases then decide what is shown on top of it.
        fillStreamCombos(selectedChannelChoice() == 1);
        const int itemCode = selectedItemCode();
        if (itemCode == kLineArchiveItemCode) {
            m_ui->gbArchiveSettings->show();
        } else if (itemCode == ChannelSourceSettings::kMainSubStreamItemCode) {
            fillStreamNames(mainSubStreams());
            m_ui->gbStream->setEnabled(true);
        } else if (ChannelSourceSettings::storesStream(itemCode)) {
            fillStreamNames(namedStreams());
            m_ui->gbStream->setEnabled(true);
        }
    }
    emitChange(ChannelChange::Source);
}

void CVideoChannelConfiguration::showSourceInEditors(const ChannelSourceSettings& source)
{
    // useSdp has no editor of its own; it is held here so that sourceFromEditors can hand it back
    // unchanged.
    m_useSdp = source.useSdp;
    if (source.sourceKind == ChannelSourceSettings::kRtspSource) {
        m_ui->rbRTSP->setChecked(true);
        m_ui->RTSPString->setText(source.rtspUrl);
        m_ui->cbFFMpeg->setChecked(source.rtspFfmpeg);
        slotVideoSourceGroup(ChannelSourceSettings::kRtspSource);
    } else if (source.sourceKind == ChannelSourceSettings::kCameraSource) {
        m_ui->rbCameraDVR->setChecked(true);
        showCameraInEditors(source);
    } else {
        slotVideoSourceGroup(0);
    }
}

void CVideoChannelConfiguration::showCameraInEditors(const ChannelSourceSettings& source)
{
    // An unset or unknown model leaves every editor as it was.
    if (source.vcuType <= 0)
        return;
    const int row = m_ui->sourceTypeComboBox->findData(unsigned(source.vcuType), kItemCodeRole);
    if (row < 0)
        return;
    m_ui->sourceTypeComboBox->setCurrentIndex(row);
    m_ui->iPAddressLineEdit->setText(source.address);
    // A port outside 1..65535 is shown as 0.
    m_ui->networkPortSpinBox->setValue(source.port >= 1 && source.port <= 65535 ? source.port : 0);
    // The channel is chosen only after fillStreamCombos has refilled the channel list.
    // slotVideoSourceGroup refills it again but keeps that in-range position.
    fillStreamCombos(selectedChannelChoice() == 1);
    if (source.channel >= 0 && source.channel < m_ui->channelNumberComboBox->count())
        m_ui->channelNumberComboBox->setCurrentIndex(source.channel);
    slotVideoSourceGroup(ChannelSourceSettings::kCameraSource);
    m_ui->loginLineEdit->setText(source.login);
    m_ui->passwordLineEdit->setText(source.password);
    m_ui->RTSPString->setText(source.rtspUrl);
    // The stream is applied last because slotVideoSourceGroup may replace the stream names. An
    // out-of-range stream falls back to the first entry.
    if (m_ui->cbQSTStream->count() == 0)
        return;
    if (source.stream >= 0 && source.stream < m_ui->cbQSTStream->count()) {
        m_ui->gbStream->setEnabled(true);
        m_ui->cbQSTStream->setEnabled(true);
        m_ui->cbQSTStream->setCurrentIndex(source.stream);
    } else {
        m_ui->cbQSTStream->setCurrentIndex(0);
    }
}

// Every field is read whichever source kind is checked, so the values of the unselected kind
// travel along too.
ChannelSourceSettings CVideoChannelConfiguration::sourceFromEditors() const
{
    ChannelSourceSettings source;
    source.sourceKind = m_ui->groupVideoSource->checkedId();
    source.useSdp = m_useSdp;
    source.rtspUrl = m_ui->RTSPString->text();
    source.rtspFfmpeg = m_ui->cbFFMpeg->isChecked();
    source.vcuType = selectedItemCode();
    source.address = m_ui->iPAddressLineEdit->text();
    source.port = m_ui->networkPortSpinBox->value();
    source.channel = m_ui->channelNumberComboBox->currentIndex();
    source.stream = m_ui->cbQSTStream->currentIndex();
    source.login = m_ui->loginLineEdit->text();
    source.password = m_ui->passwordLineEdit->text();
    return source;
}

CMediaSourceDescriptor* CVideoChannelConfiguration::getMediaSourceDescriptor()
{
    // The previous descriptor is released first, so an invalid RTSP URL or an unknown kind returns
    // null. The returned pointer stays owned by m_descriptor until the next call.
    m_descriptor.reset();
    const ChannelSourceSettings source = sourceFromEditors();
    if (source.sourceKind == ChannelSourceSettings::kRtspSource) {
        m_descriptor = DescriptorForRtsp(source);
        if (!m_descriptor)
            showCriticalMessage(tr("Invalid RTSP URL!"), this);
    } else if (source.sourceKind == ChannelSourceSettings::kCameraSource) {
        // The stream is passed as its displayed text, not its index.
        m_descriptor = DescriptorForCamera(source, findVcuModel(source.vcuType), m_ui->cbQSTStream->currentText());
    }
    return m_descriptor.get();
}

void CVideoChannelConfiguration::slotCheckIpAddress()
{
    // Non-IPv4 text is only coloured red, not rejected, because host names are resolved when
    // Connect is pressed.
    const bool isIpv4 = m_ipv4Pattern.match(m_ui->iPAddressLineEdit->text()).hasMatch();
    m_ui->iPAddressLineEdit->setStyleSheet(isIpv4 ? QString() : QStringLiteral("color: rgb(255,0,0)"));
    emitChange(ChannelChange::Source);
}

void CVideoChannelConfiguration::slotIpAddressChanged(const QString&)
{
    slotCheckIpAddress();
    emitChange(ChannelChange::Source);
}

void CVideoChannelConfiguration::slotWasChanged(const QString&)
{
    emitChange(ChannelChange::Source);
}

void CVideoChannelConfiguration::slotWasChanged(int)
{
    emitChange(ChannelChange::Source);
}

void CVideoChannelConfiguration::slotWasChanged()
{
    emitChange(ChannelChange::Source);
}

// Connect is ignored while a name look-up is pending or when the debounce refuses it. For a camera
// whose address is not IPv4, the preview is detached and an asynchronous look-up is started;
// slotLookedUp finishes the connect. A non-zero look-up id marks the look-up as pending.
void CVideoChannelConfiguration::slotChannelSave()
{
    if (m_hostLookupId != 0 || !m_connectDebounce.accept())
        return;
    const QString address = m_ui->iPAddressLineEdit->text().trimmed();
    if (m_ui->groupVideoSource->checkedId() == ChannelSourceSettings::kCameraSource &&
        !m_ipv4Pattern.match(address).hasMatch()) {
        QMutexLocker locker(&m_pageMutex);
        setRenderData(nullptr);
        m_lookedUpHost = address;
        m_hostLookupId = QHostInfo::lookupHost(address, this, &CVideoChannelConfiguration::slotLookedUp);
        return;
    }
    completeConnect();
}

void CVideoChannelConfiguration::completeConnect()
{
    // Taking the mutex detaches the render data between preview redraws. The owner is then asked
    // to save and reopen the channel. Resetting the statistics base makes previewCaption start a
    // fresh rate average.
    QMutexLocker locker(&m_pageMutex);
    setRenderData(nullptr);
    emit signalSaveVideoConfig(m_channelNumber);
    m_statisticsBaseFrames = 0;
    m_statisticsBaseTimeMs = 0;
}

void CVideoChannelConfiguration::slotLookedUp(const QHostInfo& info)
{
    // Clearing the id and restarting the debounce lets the next Connect through whether the
    // look-up succeeded or failed.
    m_hostLookupId = 0;
    m_connectDebounce.restart();
    const QList<QHostAddress> addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
        // The error names the text stored when the look-up started, not the field's current text.
        showCriticalMessage(tr("Can not resolve name '%1'.\nCheck settings.").arg(m_lookedUpHost), this);
        return;
    }
    // An IPv4 address is preferred; a name with only IPv6 addresses is taken as it resolved, and
    // the channel opens without a second look-up.
    const auto ipv4 = std::find_if(addresses.cbegin(), addresses.cend(), [](const QHostAddress& a) {
        return a.protocol() == QAbstractSocket::IPv4Protocol;
    });
    const QHostAddress& chosen = ipv4 != addresses.cend() ? *ipv4 : addresses.first();
    // Writing the resolved address into the field means a later Connect passes the IPv4 check and
    // skips the look-up.
    m_ui->iPAddressLineEdit->setText(chosen.toString());
    completeConnect();
}

void CVideoChannelConfiguration::showChannelStatus(int status)
{
    // Transient statuses and repeats of the shown status are ignored. A non-zero status stored
    // here also stops slotTimedUpdateImage from redrawing.
    if (IsTransientChannelStatus(status) || status == m_lastStatus)
        return;
    Log(kStatusLogLevel, "Channel %d: status 0x%08x", m_channelNumber, unsigned(status));
    m_lastStatus = status;
    m_statusShown = true;
    showStatusLook();
    m_ui->videoWidget->update();
}

void CVideoChannelConfiguration::showStatusLook()
{
    const ChannelStatusLook look = LookOfChannelStatus(m_lastStatus);
    m_ui->lblConStatusDisplay->setStyleSheet(look.styleSheet);
    m_ui->lblConStatusDisplay->setText(tr(look.text));
    m_ui->lblConStatusDisplay->update();
}

void CVideoChannelConfiguration::slotSetLineArchiveDialogParameters()
{
    // The button stays disabled until the dialog answers, so the button can open only one dialog
    // at a time.
    m_ui->btLineArchiveSettings->setEnabled(false);
    m_lineDialog = new CLineSettingsDialog(this);
    const QPoint groupTopLeft = m_ui->gbArchiveSettings->mapToGlobal(QPoint(0, 0));
    // The dialog is placed with its right edge on the archive group's right edge, raised by the
    // button's bottom offset within the group.
    m_lineDialog->move(groupTopLeft.x() + m_ui->gbArchiveSettings->width() - m_lineDialog->width(),
                       groupTopLeft.y() - m_ui->btLineArchiveSettings->geometry().bottom());
    // On first use the server defaults to the camera address field and the pre-buffer to its
    // default.
    if (m_lineParameters.server.isEmpty()) {
        m_lineParameters.server = m_ui->iPAddressLineEdit->text().trimmed();
        m_lineParameters.preBufferSeconds = LineArchiveParameters::kDefaultPreBufferSeconds;
    }
    m_lineDialog->setParameters(m_lineParameters);
    connect(m_lineDialog, &CLineSettingsDialog::signalButtonClicked, this,
            &CVideoChannelConfiguration::slotLineServerDialogClicked);
    m_lineDialog->show();
}

void CVideoChannelConfiguration::slotLineServerDialogClicked(CLineSettingsDialog::ReturnState state)
{
    if (state == CLineSettingsDialog::Accepted && m_lineDialog) {
        // The parameters are saved only when a store is set. A failed save calls warnSecretsKept,
        // and the change signal is emitted either way.
        if (m_store) {
            m_lineDialog->getParameters(m_lineParameters);
            if (!m_lineParameters.save(m_channelNumber, m_store))
                warnSecretsKept();
            emit signalLineConfigurationChanged();
        }
        m_lineDialog->close();
    } else if (state == CLineSettingsDialog::Rejected && m_lineDialog) {
        m_lineDialog->close();
    }
    // The button is re-enabled for every answer, including states other than Accepted and
    // Rejected.
    m_ui->btLineArchiveSettings->setEnabled(true);
}
