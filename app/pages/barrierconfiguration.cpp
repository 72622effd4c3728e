/*
 * Builds the check point form and wires its lists, buttons and groups. Channel lists and zone
 * lists point at each other through dynamic properties, and the zone lists are filled first so
 * that item i is zone i. Zones that the usage table reports as disabled or taken are greyed out.
 * Channel items carry -1 for none and otherwise a zero-based channel index, and three exclusive
 * button groups number their buttons by position. On a language change the texts built in code are
 * set again, while the delay lists keep their choice.
 */
#include "barrierconfiguration.h"

#include <QEvent>
#include <QStandardItemModel>

#include "comboboxwithprevious.h"
#include "ichzoneusage.h"
#include "marquellresources.h"
#include "ui_barrierconfiguration.h"
#include "zonestyle.h"

namespace {

// Each zone list gets one item per zone, and changeEvent uses the same count when it renames them.
constexpr int kZoneCount = int(IChZoneUsage::kZones);
// Item flags of an offered zone, and of a zone that cannot be chosen.
constexpr int kOfferedZoneFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
// With the default QStandardItemModel behind a combo box, data under Qt::UserRole - 1 is read as
// the item's flags. Setting 0 there leaves a zone shown but neither enabled nor selectable.
constexpr int kItemFlagsRole = Qt::UserRole - 1;
constexpr const char* kZonePartner = "ZONE_COMBOBOX";
constexpr const char* kChannelPartner = "CHAN_COMBOBOX";
constexpr const char* kRelayButton = "BT_OPENCLOSE_RELAY";

QString notConnectedText()
{
    return CBarrierConfiguration::tr("Isn't connected");
}

QVariant widgetAddress(QWidget* widget)
{
    // Stores the raw address as a void pointer: the property does not own the widget or follow its
    // deletion, and both widgets belong to this same form.
    return QVariant::fromValue(static_cast<void*>(widget));
}

}  // namespace

CBarrierConfiguration::CBarrierConfiguration(CSettora*, unsigned checkPointNumber, unsigned channelCount,
                                             IChZoneUsage* zoneUsage, IRelayUsage* relayUsage,
                                             IDInputUsage* inputUsage, QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui_CBarrierConfiguration>()),
      m_checkPointNumber(checkPointNumber),
      m_channelCount(channelCount),
      m_zoneUsage(zoneUsage),
      m_relayUsage(relayUsage),
      m_inputUsage(inputUsage)
{
    initMarquellResources();
    m_ui->setupUi(this);
    m_ui->label->setPixmap(QPixmap(QStringLiteral(":/layout")));

    pairChoosers();
    for (CComboBoxWithPrevious* chooser : channelChoosers())
        connect(chooser, &QComboBox::currentIndexChanged, this, &CBarrierConfiguration::slotComboChannelChanged);
    fillZoneChoosers();
    for (CComboBoxWithPrevious* chooser : zoneChoosers()) {
        // Zone lists have their choice cleared and are connected only after filling, so neither
        // the fill nor this reset reaches slotComboZoneChanged.
        chooser->setCurrentIndex(-1);
        connect(chooser, &QComboBox::currentIndexChanged, this, &CBarrierConfiguration::slotComboZoneChanged);
    }
    fillChannelChoosers();
    for (QCheckBox* box : {m_ui->cbByAdjacentZones, m_ui->cbByZoneRecogn}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    fillIoChoosers();
    buildButtonGroups();
    m_ui->cbAterChannelZone->hide();
    setNumberedTexts();
}

CBarrierConfiguration::~CBarrierConfiguration()
{
    m_timer.stop();
}

QList<CComboBoxWithPrevious*> CBarrierConfiguration::channelChoosers() const
{
    return {m_ui->channelLetIn, m_ui->channelLetOut, m_ui->channelThrough};
}

QList<CComboBoxWithPrevious*> CBarrierConfiguration::zoneChoosers() const
{
    return {m_ui->zoneLetIn, m_ui->zoneLetOut, m_ui->zoneThrough};
}

QList<CComboBoxWithPrevious*> CBarrierConfiguration::ioChoosers() const
{
    return {m_ui->cbOpening, m_ui->cbClosing, m_ui->cbPhotoElem1, m_ui->cbPhotoElem2};
}

// Each channel chooser knows its zone chooser and back, for the handlers to find the partner.
void CBarrierConfiguration::pairChoosers()
{
    const auto channels = channelChoosers();
    const auto zones = zoneChoosers();
    for (qsizetype i = 0; i < channels.size(); ++i) {
        channels[i]->setProperty(kZonePartner, widgetAddress(zones[i]));
        zones[i]->setProperty(kChannelPartner, widgetAddress(channels[i]));
    }
}

void CBarrierConfiguration::fillZoneChoosers()
{
    const int channelNumber = int(m_checkPointNumber);
    for (int zone = 0; zone < kZoneCount; ++zone) {
        // Without a usage table every zone is offered and keeps its default flags. With one, a
        // zone is offered only when it is enabled and not engaged for this check point, whose
        // number counts from 1 since the table is given number - 1. An enabled zone that is
        // already engaged gets flags 0.
        const bool offered = !m_zoneUsage ||
                             (m_zoneUsage->isZoneEnabled(m_checkPointNumber - 1, unsigned(zone)) &&
                              !m_zoneUsage->isZoneEngaged(m_checkPointNumber - 1, unsigned(zone), nullptr));
        for (CComboBoxWithPrevious* chooser : zoneChoosers()) {
            // Items are appended in zone order, so the item at index zone is that zone;
            // setItemData below relies on each list being empty beforehand.
            chooser->addItem(QIcon(ZoneIconName(channelNumber, zone)), tr("Zone %1").arg(zone + 1));
            if (m_zoneUsage)
                chooser->setItemData(zone, offered ? kOfferedZoneFlags : 0, kItemFlagsRole);
        }
    }
}

void CBarrierConfiguration::fillChannelChoosers()
{
    for (CComboBoxWithPrevious* chooser : channelChoosers()) {
        // For 2 channels the items are No (-1), Channel 1 (0) and Channel 2 (1): the text counts
        // from 1 and the data from 0.
        chooser->addItem(tr("No"), -1);
        for (unsigned i = 0; i < m_channelCount; ++i)
            chooser->addItem(tr("Channel %1").arg(i + 1), i);
    }
}

void CBarrierConfiguration::fillIoChoosers()
{
    for (CComboBoxWithPrevious* chooser : ioChoosers())
        chooser->addItem(notConnectedText());
    connect(m_ui->cbOpening, &QComboBox::currentIndexChanged, this, &CBarrierConfiguration::slotComboRelayChanged);
    connect(m_ui->cbClosing, &QComboBox::currentIndexChanged, this, &CBarrierConfiguration::slotComboRelayChanged);
    // Each relay list carries the address of the button it drives, so that its handler can find
    // it.
    m_ui->cbOpening->setProperty(kRelayButton, widgetAddress(m_ui->btOpenBarrier));
    m_ui->cbClosing->setProperty(kRelayButton, widgetAddress(m_ui->btCloseBarrier));
    // The only item is already current, so these calls change nothing and emit no signal.
    m_ui->cbOpening->setCurrentIndex(0);
    m_ui->cbClosing->setCurrentIndex(0);
    m_ui->btCloseBarrier->setEnabled(false);
    m_ui->btOpenBarrier->setEnabled(false);

    m_ui->cbPhotoElem1->setCurrentIndex(0);
    m_ui->cbPhotoElem2->setCurrentIndex(0);
    connect(m_ui->cbPhotoElem1, &QComboBox::currentIndexChanged, this, &CBarrierConfiguration::slotComboPhotoChanged);
    connect(m_ui->cbPhotoElem2, &QComboBox::currentIndexChanged, this, &CBarrierConfiguration::slotComboPhotoChanged);
    m_ui->cbClosePhoto->setEnabled(false);
    m_ui->cbByPhotoelemnts->setEnabled(false);
}

void CBarrierConfiguration::buildButtonGroups()
{
    // Ids follow the order given, starting at 0. For entry and exit, manual is 0, auto for all is
    // 1 and auto for allowed only is 2; for closing, manual is 0 and auto is 1. idClicked passes
    // that id to the handlers.
    const auto makeGroup = [](std::initializer_list<QAbstractButton*> buttons) {
        auto group = std::make_unique<QButtonGroup>();
        group->setExclusive(true);
        int id = 0;
        for (QAbstractButton* button : buttons)
            group->addButton(button, id++);
        return group;
    };
    m_entryGroup =
        makeGroup({m_ui->rbOpenManualEntry, m_ui->rbOpenAutoForAllEntry, m_ui->rbOpenAutoForAllowedOnlyEntry});
    m_exitGroup = makeGroup({m_ui->rbOpenManualExit, m_ui->rbOpenAutoForAllExit, m_ui->rbOpenAutoForAllowedOnlyExit});
    m_closingGroup = makeGroup({m_ui->rbCloseManual, m_ui->rbCloseAuto});
    connect(m_entryGroup.get(), &QButtonGroup::idClicked, this, &CBarrierConfiguration::slotOpenBarrierSelectEntry);
    connect(m_exitGroup.get(), &QButtonGroup::idClicked, this, &CBarrierConfiguration::slotOpenBarrierSelectExit);
    connect(m_closingGroup.get(), &QButtonGroup::idClicked, this, &CBarrierConfiguration::slotCloseBarrierSelect);
    connect(m_ui->btOpenBarrier, &QPushButton::clicked, this, &CBarrierConfiguration::slotOpenBarrier);
    connect(m_ui->btCloseBarrier, &QPushButton::clicked, this, &CBarrierConfiguration::slotCloseBarrier);
    connect(m_ui->btResetToDefaults, &QPushButton::clicked, this, &CBarrierConfiguration::slotResetConfigToDefaults);
    connect(m_ui->cbCloseAfterOpen, &QCheckBox::toggled, this, &CBarrierConfiguration::slotCloseAfterOpenToggled);
    connect(m_ui->cbDiscrete, &QCheckBox::toggled, this, &CBarrierConfiguration::slotDiscreteToggled);
}

void CBarrierConfiguration::setNumberedTexts()
{
    m_ui->labelKPP->setText(tr("  Check Point N%1").arg(m_checkPointNumber));
    m_ui->gbBarrierSettings->setTitle(tr("Connection settings: Barrier N%1").arg(m_checkPointNumber));
}

void CBarrierConfiguration::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Each delay list's current choice is saved before retranslateUi and restored after it, so
        // retranslation cannot change the chosen delay.
        QComboBox* delays[] = {m_ui->cbAfterOpenTimeout, m_ui->cbOpenBurSec, m_ui->cbCloseBurSec};
        int selected[std::size(delays)];
        for (size_t i = 0; i < std::size(delays); ++i)
            selected[i] = delays[i]->currentIndex();
        m_ui->retranslateUi(this);
        for (size_t i = 0; i < std::size(delays); ++i)
            delays[i]->setCurrentIndex(selected[i]);
        // Zone and channel texts are built in code rather than in the form file, so they are
        // renamed here; std::min and the count checks stay within lists that were filled with
        // fewer items.
        for (CComboBoxWithPrevious* chooser : zoneChoosers()) {
            for (int i = 0; i < std::min(kZoneCount, chooser->count()); ++i)
                chooser->setItemText(i, tr("Zone %1").arg(i + 1));
        }
        for (CComboBoxWithPrevious* chooser : channelChoosers()) {
            chooser->setItemText(0, tr("No"));
            // Item 0 is No, so channel item i shows Channel i, matching the i + 1 used when the
            // lists were filled with zero-based data.
            for (int i = 1; i <= int(m_channelCount) && i < chooser->count(); ++i)
                chooser->setItemText(i, tr("Channel %1").arg(i));
        }
        for (CComboBoxWithPrevious* chooser : ioChoosers())
            chooser->setItemText(0, notConnectedText());
        setNumberedTexts();
    }
    // Every event, the language change included, still goes on to the base class.
    QWidget::changeEvent(event);
}

void CBarrierConfiguration::setBarrierLink(void*) {}
void CBarrierConfiguration::setIoController(void*) {}

// The check point's actions are not built yet: the form only shows what a check point is made of.
void CBarrierConfiguration::slotZoneStateChanged(int, int) {}
void CBarrierConfiguration::slotRelayUseChanged(unsigned long long, int) {}
void CBarrierConfiguration::slotPhotoElementUseChanged(unsigned long long, int) {}
void CBarrierConfiguration::slotOpenBarrier() {}
void CBarrierConfiguration::slotCloseBarrier() {}
void CBarrierConfiguration::slotBURok(bool) {}
void CBarrierConfiguration::slotComboChannelChanged(int) {}
void CBarrierConfiguration::slotComboZoneChanged(int) {}
void CBarrierConfiguration::slotComboRelayChanged(int) {}
void CBarrierConfiguration::slotComboPhotoChanged(int) {}
void CBarrierConfiguration::slotInputStates() {}
void CBarrierConfiguration::slotCloseBarrierSelect(int) {}
void CBarrierConfiguration::slotResetConfigToDefaults() {}
void CBarrierConfiguration::slotOpenBarrierSelectEntry(int) {}
void CBarrierConfiguration::slotOpenBarrierSelectExit(int) {}
void CBarrierConfiguration::slotCloseAfterOpenToggled(bool) {}
void CBarrierConfiguration::slotDiscreteToggled(bool) {}
