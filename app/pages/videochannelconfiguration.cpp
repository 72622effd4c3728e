// Construction, settings and events of the channel page; the zones, the source and the preview
// are in their own files.
#include "videochannelconfiguration.h"

#include <QEvent>
#include <QTabBar>

#include "ichzoneusage.h"
#include "mediasourcedescriptor.h"
#include "messageboxes.h"
#include "settora.h"
#include "ui_videochannelconfiguration.h"
#include "zonestyle.h"

namespace {

// Matches one decimal octet from 0 to 255, leading zeros allowed (e.g. "007" or "09"); "256" fits
// none of the alternatives once the full pattern below anchors it.
constexpr const char* kIpv4Octet = "(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])";
// These ids serve both as the button-group ids of the two camera-look radio buttons and as the
// value stored under "AnalyticsCamera<n>".
constexpr int kEntryDirection = 1;
constexpr int kExitDirection = 2;

QString ipv4Pattern()
{
    const QString octet = QString::fromLatin1(kIpv4Octet);
    return QStringLiteral("^%1\\.%1\\.%1\\.%1$").arg(octet);
}

}  // namespace

// Order matters here: m_ready stays false until the stored settings are shown, so emitChange drops
// everything the setup does, and the editors are connected only after loading.
CVideoChannelConfiguration::CVideoChannelConfiguration(CSettora* store, int channelNumber, IChZoneUsage* zoneUsage,
                                                       CTessin* player, QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui_CVideoChannelConfiguration>()),
      m_channelNumber(channelNumber),
      m_zoneUsage(zoneUsage),
      m_store(store),
      m_player(player),
      m_ipv4Pattern(ipv4Pattern()),
      m_zones(channelNumber)
{
    m_ui->setupUi(this);
    // Both width sliders get the same fixed span from CChannelZone before any zone values are
    // shown in them.
    for (QSlider* slider : {m_ui->zoneMinWidth, m_ui->zoneMaxWidth})
        slider->setRange(CChannelZone::kMinPlateWidthLimit, CChannelZone::kMaxPlateWidthLimit);
    connect(m_ui->btConnect, &QPushButton::clicked, this, &CVideoChannelConfiguration::slotChannelSave);

    m_ui->groupVideoSource->setId(m_ui->rbRTSP, ChannelSourceSettings::kRtspSource);
    m_ui->groupVideoSource->setId(m_ui->rbCameraDVR, ChannelSourceSettings::kCameraSource);
    // Runs the source slot directly so the editors start in the RTSP state before any stored
    // source replaces it.
    slotVideoSourceGroup(ChannelSourceSettings::kRtspSource);
    m_ui->groupCameraLook->setId(m_ui->rbCameraLookatIn, kEntryDirection);
    m_ui->groupCameraLook->setId(m_ui->rbCameraLookatOut, kExitDirection);
    // The threshold slider is connected only later in connectEditors, so its slot is run once here
    // with the slider's current value.
    slotThresholdValueChanged(m_ui->sliderThreshold->value());

    m_ui->numberTTL->setRange(0, CChannelZone::kMaxTtlSeconds);
    buildZoneTabs();
    connect(m_zoneTabs, &QTabBar::currentChanged, this, &CVideoChannelConfiguration::slotZoneChanged);
    connect(m_ui->groupBoxZ, &QCheckBox::clicked, this, &CVideoChannelConfiguration::slotZoneEnabledClicked);
    connect(m_ui->groupCameraLook, &QButtonGroup::idClicked, this, &CVideoChannelConfiguration::slotCameraLookChanged);

    // The checkbox is hidden, but its toggles still reach m_testMode, which is atomic because
    // isTarnTestMode may be read on another thread.
    connect(m_ui->cbTARNtest, &QCheckBox::toggled, this, [this](bool on) { m_testMode.store(on); });
    m_ui->cbTARNtest->hide();
    m_ui->RTSPString->setEnabled(false);
    // Without a store only the editors of zone 0 (m_currentZone) are filled; nothing is read.
    if (store)
        loadSettings(store);
    else
        fillZoneEditors(m_currentZone);
    // Changes count from this point on; connectEditors ignores connections that already exist.
    m_ready = true;
    connectEditors();

    // The preview redraws every kPreviewIntervalMs (500 ms) for as long as the page exists.
    m_previewTimer.setInterval(kPreviewIntervalMs);
    connect(&m_previewTimer, &QTimer::timeout, this, &CVideoChannelConfiguration::slotTimedUpdateImage);
    m_previewTimer.start();

    connect(m_ui->btResetToDefaults, &QPushButton::clicked, this, &CVideoChannelConfiguration::slotResetAllZones);
    connect(m_ui->videoWidget, &CScreenShotDrawer::signalEndSelection, this,
            &CVideoChannelConfiguration::slotNewTarnArea);
    connect(m_ui->btLineArchiveSettings, &QPushButton::clicked, this,
            &CVideoChannelConfiguration::slotSetLineArchiveDialogParameters);
    m_lineParameters.load(m_channelNumber, store);
}

CVideoChannelConfiguration::~CVideoChannelConfiguration()
{
    // The timer is stopped first so no preview update starts during teardown.
    m_previewTimer.stop();
    // An id of 0 means no lookup is pending; a pending one is aborted so its result never reaches
    // slotLookedUp.
    if (m_hostLookupId != 0)
        QHostInfo::abortHostLookup(m_hostLookupId);
    // An open archive dialog reports its end to this page: end it while the page is still whole.
    if (m_lineDialog) {
        // With the connections gone, deleting the dialog cannot call back into this page; the
        // QPointer is null if the dialog already ended.
        disconnect(m_lineDialog, nullptr, this, nullptr);
        delete m_lineDialog;
    }
}

void CVideoChannelConfiguration::buildZoneTabs()
{
    // The tab bar is a child of the page and is freed with it; tabs are labelled from 1, so zone
    // index 0 shows "Zone 1".
    m_zoneTabs = new QTabBar(this);
    for (int i = 0; i < CChannelZone::kZoneCount; ++i)
        m_zoneTabs->addTab(QIcon(ZoneIconName(m_channelNumber, i)), tr("Zone %1").arg(i + 1));
    m_zoneTabs->setCurrentIndex(0);
    // Inserted at position 0, the tabs sit above the other zone editors.
    m_ui->layoutChannelGenerator->insertWidget(0, m_zoneTabs, 0, Qt::AlignTop);
}

void CVideoChannelConfiguration::connectEditors()
{
    // Qt::UniqueConnection lets this run after every load, save and language change without
    // stacking duplicate slot calls.
    const auto unique = Qt::UniqueConnection;
    connect(m_ui->groupVideoSource, &QButtonGroup::idClicked, this, &CVideoChannelConfiguration::slotVideoSourceGroup,
            unique);
    connect(m_ui->sourceTypeComboBox, &QComboBox::currentIndexChanged, this,
            &CVideoChannelConfiguration::slotVideoSourceChanged, unique);
    connect(m_ui->iPAddressLineEdit, &QLineEdit::editingFinished, this, &CVideoChannelConfiguration::slotCheckIpAddress,
            unique);
    connect(m_ui->iPAddressLineEdit, &QLineEdit::textChanged, this, &CVideoChannelConfiguration::slotIpAddressChanged,
            unique);
    // qOverload picks one of the three slotWasChanged overloads, which a plain member pointer
    // cannot.
    const auto textChanged = qOverload<const QString&>(&CVideoChannelConfiguration::slotWasChanged);
    const auto valueChanged = qOverload<int>(&CVideoChannelConfiguration::slotWasChanged);
    connect(m_ui->loginLineEdit, &QLineEdit::textChanged, this, textChanged, unique);
    connect(m_ui->passwordLineEdit, &QLineEdit::textChanged, this, textChanged, unique);
    connect(m_ui->networkPortSpinBox, &QSpinBox::valueChanged, this, valueChanged, unique);
    connect(m_ui->cbQSTStream, &QComboBox::currentIndexChanged, this, valueChanged, unique);
    connect(m_ui->channelNumberComboBox, &QComboBox::currentIndexChanged, this, valueChanged, unique);
    connect(m_ui->RTSPString, &QLineEdit::textChanged, this, textChanged, unique);
    connect(m_ui->zoneMinWidth, &QSlider::valueChanged, this, &CVideoChannelConfiguration::slotZoneMinValueChanged,
            unique);
    connect(m_ui->zoneMaxWidth, &QSlider::valueChanged, this, &CVideoChannelConfiguration::slotZoneMaxValueChanged,
            unique);
    connect(m_ui->sliderThreshold, &QSlider::valueChanged, this, &CVideoChannelConfiguration::slotThresholdValueChanged,
            unique);
    connect(m_ui->numberTTL, &QSpinBox::valueChanged, this, &CVideoChannelConfiguration::slotTTLChanged, unique);
    connect(m_ui->setZoneButton, &QPushButton::clicked, this, &CVideoChannelConfiguration::slotSetZoneClicked, unique);
}

void CVideoChannelConfiguration::disconnectEditors()
{
    // Cuts every connection from these editors to the page; the zone checkbox, the camera-look
    // group and the buttons are not listed and stay connected throughout.
    for (QObject* editor : std::initializer_list<QObject*>{
             m_ui->groupVideoSource, m_ui->sourceTypeComboBox, m_ui->iPAddressLineEdit, m_ui->loginLineEdit,
             m_ui->passwordLineEdit, m_ui->networkPortSpinBox, m_ui->cbQSTStream, m_ui->channelNumberComboBox,
             m_ui->RTSPString, m_ui->zoneMinWidth, m_ui->zoneMaxWidth, m_ui->sliderThreshold, m_ui->numberTTL,
             m_ui->setZoneButton})
        disconnect(editor, nullptr, this, nullptr);
}

void CVideoChannelConfiguration::emitChange(ChannelChange kind)
{
    // While m_ready is false (construction, loading, retranslation) changes are dropped.
    if (m_ready)
        emit signalWasChanged(ChannelChangeCode(m_channelNumber, kind));
}

void CVideoChannelConfiguration::loadSettings(CSettora* store)
{
    loadChannelSettings(store);
    // loadChannelSettings handles a null store itself; the rest needs one.
    if (!store)
        return;
    const QString coeffKey = QStringLiteral("symbolThresholdCoeff");
    // A missing coefficient is written back with its default, so later reads find the key.
    if (store->KeyExists(coeffKey))
        store->GetValue(coeffKey, &m_symbolThresholdCoeff, kDefaultSymbolThresholdCoeff);
    else
        store->SetValue(coeffKey, kDefaultSymbolThresholdCoeff);
    // Kept for other readers of the file; the page itself holds to its sliders' span.
    for (const auto& [key, value] : {std::pair{"NumberMaxWidth", unsigned(CChannelZone::kMaxPlateWidthLimit)},
                                     std::pair{"NumberMinWidth", unsigned(CChannelZone::kMinPlateWidthLimit)}}) {
        // Written only when absent; an existing value is never overwritten nor read here.
        if (!store->KeyExists(QString::fromLatin1(key)))
            store->SetValue(QString::fromLatin1(key), value);
    }
    loadZones(store);

    unsigned direction = kEntryDirection;
    store->GetValue(QStringLiteral("AnalyticsCamera%1").arg(m_channelNumber), &direction, unsigned(kEntryDirection));
    // A stored value other than 1 or 2 leaves the radio buttons as they were.
    if (direction == kEntryDirection)
        m_ui->rbCameraLookatIn->setChecked(true);
    else if (direction == kExitDirection)
        m_ui->rbCameraLookatOut->setChecked(true);
}

void CVideoChannelConfiguration::saveSettings(CSettora* store)
{
    // The editors stay disconnected for the whole save and are reconnected at the end.
    disconnectEditors();
    saveChannelSettings(store);
    saveZones(store);
    if (store && m_channelNumber != -1) {
        // checkedId() is -1 when neither button is checked; that, like any id other than
        // kExitDirection, is saved as kEntryDirection.
        const int direction = m_ui->groupCameraLook->checkedId();
        store->SetValue(QStringLiteral("AnalyticsCamera%1").arg(m_channelNumber),
                        unsigned(direction == kExitDirection ? kExitDirection : kEntryDirection));
    }
    connectEditors();
}

void CVideoChannelConfiguration::loadChannelSettings(CSettora* store)
{
    // Filling the editors must neither emit signalWasChanged nor run the editors' slots, hence
    // both guards.
    m_ready = false;
    disconnectEditors();
    if (store && m_channelNumber != -1) {
        fillVideoSources();
        ChannelSourceSettings source;
        source.load(store, m_channelNumber);
        showSourceInEditors(source);
    }
    connectEditors();
    m_ready = true;
}

void CVideoChannelConfiguration::saveChannelSettings(CSettora* store)
{
    if (m_channelNumber == -1)
        return;
    // save returns false when changed passwords could not be sealed; the operator is warned.
    if (!sourceFromEditors().save(store, m_channelNumber))
        warnSecretsKept();
}

void CVideoChannelConfiguration::warnSecretsKept()
{
    // Queued: a box must not hold the save, and with it the store's update, open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            showCriticalMessage(tr("The key that seals passwords (secret.key) cannot be read.\n"
                                   "The stored passwords were kept; the changed ones were not saved."),
                                this);
        },
        Qt::QueuedConnection);
}

void CVideoChannelConfiguration::showEvent(QShowEvent* event)
{
    // Zeroing the statistics bases restarts the frame-rate figures from this showing; the preview
    // is refreshed now instead of up to 500 ms later.
    m_statisticsBaseTimeMs = 0;
    m_statisticsBaseFrames = 0;
    slotTimedUpdateImage();
    m_ui->videoWidget->update();
    QWidget::showEvent(event);
}

void CVideoChannelConfiguration::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // m_ready is restored rather than set to true, since a language change may arrive while it
        // is false.
        const bool wasReady = m_ready;
        m_ready = false;
        disconnectEditors();
        m_ui->retranslateUi(this);
        // A status is re-shown only if one was already shown, in the new language.
        if (m_statusShown)
            showStatusLook();
        // The zone tab texts were translated once, in buildZoneTabs, so retranslateUi does not
        // reach them.
        for (int i = 0; i < CChannelZone::kZoneCount; ++i)
            m_zoneTabs->setTabText(i, tr("Zone %1").arg(i + 1));
        connectEditors();
        m_ready = wasReady;
    }
    QWidget::changeEvent(event);
}
