// The channel page as the main window uses it: zones and their usage table, change codes, saving and
// loading every source kind, Connect with its host look-up, status display and the live preview.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "channelchange.h"
#include "damagedsecretkey.h"
#include "mediasourcedescriptor.h"
#include "modalboxwatcher.h"
#include "pagefixture.h"
#include "renderscene.h"
#include "screenshotdrawer.h"
#include "videorenderdata.h"
#include "videorendererrect.h"

namespace {

class ChannelPageTest : public PageFixture {};

TEST_F(ChannelPageTest, StartsWithTheResetZonesAndMirrorsThemIntoTheUsageTable)
{
    const auto page = makePage();
    QVector<CChannelZone*> zones;
    page->getEnabledZones(zones);
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones[0]->rect(), QRectF(0.05, 0.05, 0.9, 0.9));
    qDeleteAll(zones);
    EXPECT_TRUE(usage.isZoneEnabled(0, 0));
    EXPECT_FALSE(usage.isZoneEnabled(0, 1));
    EXPECT_FALSE(fileText().contains("TarnZone"));
    EXPECT_TRUE(fileText().contains("symbolThresholdCoeff"));
}

TEST_F(ChannelPageTest, UsageTableFollowsEnableDisableAndUnreadableZones)
{
    store->SetValue("TarnZone12", QString("1/0.1;0.1;0.5/130;300/70;0.7/5"));  // enabled, but unreadable
    store->SetValue("TarnZone13", QString("1/0.1;0.35;0.8;0.3/130;300/70;0.7/5"));
    const auto page = makePage();
    EXPECT_FALSE(usage.isZoneEnabled(0, 1));
    EXPECT_TRUE(usage.isZoneEnabled(0, 2));

    QSignalSpy zoneStates(page.get(), &CVideoChannelConfiguration::signalZoneStateChanged);
    zoneTabs(page.get())->setCurrentIndex(2);
    child<QCheckBox>(page.get(), "groupBoxZ")->click();
    EXPECT_FALSE(usage.isZoneEnabled(0, 2));
    ASSERT_EQ(zoneStates.size(), 1);
    EXPECT_EQ(zoneStates[0], (QList<QVariant>{0, 2}));
    EXPECT_FALSE(child<QPushButton>(page.get(), "setZoneButton")->isEnabled());
    child<QCheckBox>(page.get(), "groupBoxZ")->click();
    EXPECT_TRUE(usage.isZoneEnabled(0, 2));

    page->saveSettings(store.get());
    reopenStore();
    EXPECT_EQ(storedText("TarnZone13"), "1/0.1;0.35;0.8;0.3/130;300/70;0.7/5");
    EXPECT_EQ(storedText("TarnZone12"), "0/0;0;0;0/130;300/70;0.7/5");
}

TEST_F(ChannelPageTest, ResetAllZonesRestoresDefaultsAndTheTable)
{
    store->SetValue("TarnZone11", QString("0/0.2;0.2;0.2;0.2/200;400/40;0.5/9"));
    store->SetValue("TarnZone14", QString("1/0.3;0.3;0.3;0.3/200;400/40;0.5/9"));
    const auto page = makePage();
    zoneTabs(page.get())->setCurrentIndex(3);
    child<QPushButton>(page.get(), "btResetToDefaults")->click();

    EXPECT_EQ(zoneTabs(page.get())->currentIndex(), 0);
    EXPECT_TRUE(usage.isZoneEnabled(0, 0));
    EXPECT_FALSE(usage.isZoneEnabled(0, 3));
    EXPECT_EQ(child<QSlider>(page.get(), "zoneMinWidth")->value(), 130);
    EXPECT_EQ(child<QSlider>(page.get(), "zoneMaxWidth")->value(), 300);
    EXPECT_EQ(child<QSpinBox>(page.get(), "numberTTL")->value(), 5);
    page->saveSettings(store.get());
    reopenStore();
    EXPECT_EQ(storedText("TarnZone11"), "1/0.05;0.05;0.9;0.9/130;300/70;0.7/5");
    EXPECT_EQ(storedText("TarnZone14"), "0/0.1;0.65;0.8;0.25/130;300/70;0.7/5");
}

TEST_F(ChannelPageTest, EditsOfEachKindSendTheirChannelsCode)
{
    for (int channel : {1, 2}) {
        const auto page = makePage(channel);
        QSignalSpy changes(page.get(), &CVideoChannelConfiguration::signalWasChanged);
        child<QButtonGroup>(page.get(), "groupVideoSource")->button(ChannelSourceSettings::kRtspSource)->click();
        child<QSpinBox>(page.get(), "numberTTL")->setValue(17);
        child<QButtonGroup>(page.get(), "groupCameraLook")->button(2)->click();
        QList<uint> codes;
        for (const QList<QVariant>& call : changes)
            codes.append(call.at(0).toUInt());
        EXPECT_EQ(codes, (QList<uint>{ChannelChangeCode(channel, ChannelChange::Source),
                                      ChannelChangeCode(channel, ChannelChange::Zones),
                                      ChannelChangeCode(channel, ChannelChange::CameraDirection)}))
            << channel;
    }
}

TEST_F(ChannelPageTest, LanguageChangeKeepsStatusTabsAndEditors)
{
    const auto page = makePage();
    page->showChannelStatus(9);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page.get(), &change);
    EXPECT_EQ(child<QLabel>(page.get(), "lblConStatusDisplay")->text(), "Can not decode video ...");
    EXPECT_EQ(zoneTabs(page.get())->tabText(1), "Zone 2");
    QSignalSpy changes(page.get(), &CVideoChannelConfiguration::signalWasChanged);
    child<QSpinBox>(page.get(), "numberTTL")->setValue(9);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(ChannelPageTest, SensitivityStoredAsTheSliderShowsIt)
{
    store->SetValue("TarnZone11", QString("1/0.1;0.1;0.5;0.5/130;300/95;0.9/5"));
    const auto page = makePage();
    EXPECT_EQ(child<QSlider>(page.get(), "sliderThreshold")->value(), 90);
    page->saveSettings(store.get());
    reopenStore();
    EXPECT_EQ(storedText("TarnZone11"), "1/0.1;0.1;0.5;0.5/130;300/90;0.83334/5");
}

TEST_F(ChannelPageTest, MinimumWidthStaysBelowMaximum)
{
    const auto page = makePage();
    auto* minimum = child<QSlider>(page.get(), "zoneMinWidth");
    auto* maximum = child<QSlider>(page.get(), "zoneMaxWidth");
    minimum->setValue(400);
    EXPECT_EQ(minimum->value(), 299);
    maximum->setValue(200);
    EXPECT_EQ(maximum->value(), 300);
    page->saveSettings(store.get());
    reopenStore();
    EXPECT_EQ(storedText("TarnZone11"), "1/0.05;0.05;0.9;0.9/299;300/70;0.7/5");
}

class ChannelPageSourceTest : public PageFixture {
protected:
    void chooseCatalogueRow(CVideoChannelConfiguration* page, int itemCode)
    {
        child<QButtonGroup>(page, "groupVideoSource")->button(ChannelSourceSettings::kCameraSource)->click();
        auto* rows = child<QComboBox>(page, "sourceTypeComboBox");
        rows->setCurrentIndex(rows->findData(itemCode, Qt::UserRole));
    }
};

TEST_F(ChannelPageSourceTest, CameraWithHostNameSurvivesSaveAndLoad)
{
    {
        const auto page = makePage();
        chooseCatalogueRow(page.get(), 1125);
        child<QLineEdit>(page.get(), "iPAddressLineEdit")->setText("cam1");
        child<QSpinBox>(page.get(), "networkPortSpinBox")->setValue(554);
        child<QComboBox>(page.get(), "channelNumberComboBox")->setCurrentIndex(4);
        child<QLineEdit>(page.get(), "loginLineEdit")->setText("admin");
        child<QLineEdit>(page.get(), "passwordLineEdit")->setText("Sup3r secret");
        page->saveSettings(store.get());
    }
    EXPECT_FALSE(fileText().contains("Sup3r"));
    reopenStore();
    const auto page = makePage();
    EXPECT_TRUE(child<QRadioButton>(page.get(), "rbCameraDVR")->isChecked());
    EXPECT_EQ(child<QComboBox>(page.get(), "sourceTypeComboBox")->currentData().toInt(), 1125);
    EXPECT_EQ(child<QLineEdit>(page.get(), "iPAddressLineEdit")->text(), "cam1");
    EXPECT_EQ(child<QComboBox>(page.get(), "channelNumberComboBox")->currentIndex(), 4);
    EXPECT_EQ(child<QLineEdit>(page.get(), "passwordLineEdit")->text(), "Sup3r secret");

    const CMediaSourceDescriptor* descriptor = page->getMediaSourceDescriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->address, "cam1");
    EXPECT_EQ(descriptor->port, 554);
    EXPECT_EQ(descriptor->channelIndex, 4);
    EXPECT_EQ(descriptor->password, "Sup3r secret");
    EXPECT_EQ(descriptor->modelCode, 1125);
}

TEST_F(ChannelPageSourceTest, RtspWithCredentialsSurvivesSaveAndLoad)
{
    const QString url = "rtsp://viewer:Pl4in@10.9.8.7:554/main";
    {
        const auto page = makePage();
        child<QButtonGroup>(page.get(), "groupVideoSource")->button(ChannelSourceSettings::kRtspSource)->click();
        child<QLineEdit>(page.get(), "RTSPString")->setText(url);
        child<QCheckBox>(page.get(), "cbFFMpeg")->setChecked(true);
        page->saveSettings(store.get());
    }
    EXPECT_FALSE(fileText().contains("Pl4in"));
    reopenStore();
    const auto page = makePage();
    EXPECT_EQ(child<QLineEdit>(page.get(), "RTSPString")->text(), url);
    const CMediaSourceDescriptor* descriptor = page->getMediaSourceDescriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->vcuType, CMediaSourceDescriptor::kVcuTypeFile);
    EXPECT_EQ(descriptor->address, url);
}

// Saves the page and closes the boxes the save leads to; their texts.
QStringList SaveClosingBoxes(CVideoChannelConfiguration& page, CSettora* store)
{
    const CMessageBoxCloser closer;
    page.saveSettings(store);
    // The box comes after the save, from the events it posted.
    QCoreApplication::processEvents();
    return closer.texts();
}

TEST_F(ChannelPageSourceTest, AnUnreadableKeyKeepsTheStoredAddressAndSaysSoOncePerSave)
{
    const QString url = "rtsp://viewer:Pl4in@10.9.8.7:554/main";
    {
        const auto page = makePage();
        child<QButtonGroup>(page.get(), "groupVideoSource")->button(ChannelSourceSettings::kRtspSource)->click();
        child<QLineEdit>(page.get(), "RTSPString")->setText(url);
        EXPECT_EQ(SaveClosingBoxes(*page, store.get()), QStringList());
    }
    const QString sealed = storedText("Channel1RTSPurl");
    {
        const DamagedSecretKey damaged;
        reopenStore();
        const auto page = makePage();
        EXPECT_EQ(child<QLineEdit>(page.get(), "RTSPString")->text(), "");
        const QStringList unchanged = SaveClosingBoxes(*page, store.get());
        child<QLineEdit>(page.get(), "RTSPString")->setText("rtsp://viewer:N3w@10.9.8.7:554/main");
        const QStringList changed = SaveClosingBoxes(*page, store.get());
        for (const QStringList& boxes : {unchanged, changed}) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes.front().contains("secret.key")) << boxes.front().toStdString();
        }
        EXPECT_EQ(storedText("Channel1RTSPurl"), sealed);
    }
    reopenStore();
    const auto page = makePage();
    EXPECT_EQ(child<QLineEdit>(page.get(), "RTSPString")->text(), url);
}

TEST_F(ChannelPageSourceTest, StreamAndArchiveGroupsFollowTheCatalogueRow)
{
    const auto page = makePage();
    chooseCatalogueRow(page.get(), 1130);
    EXPECT_TRUE(child<QWidget>(page.get(), "gbArchiveSettings")->isVisibleTo(page.get()));
    chooseCatalogueRow(page.get(), 1133);
    EXPECT_FALSE(child<QWidget>(page.get(), "gbArchiveSettings")->isVisibleTo(page.get()));
    EXPECT_FALSE(child<QWidget>(page.get(), "gbChannel")->isEnabled());

    chooseCatalogueRow(page.get(), 1136);
    child<QLineEdit>(page.get(), "iPAddressLineEdit")->setText("10.0.0.9");
    child<QComboBox>(page.get(), "cbQSTStream")->setCurrentIndex(2);
    page->saveSettings(store.get());

    // Loaded, the row's streams show by their names.
    reopenStore();
    const auto loaded = makePage();
    auto* streams = child<QComboBox>(loaded.get(), "cbQSTStream");
    ASSERT_EQ(streams->count(), 4);
    EXPECT_EQ(streams->currentText(), "Low");
    const CMediaSourceDescriptor* descriptor = loaded->getMediaSourceDescriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->streamName, "Low");
    EXPECT_EQ(descriptor->streamIndex, 2);
}

TEST_F(ChannelPageSourceTest, CameraDirectionAndTestModeAsTheMainWindowSeesThem)
{
    {
        const auto page = makePage();
        child<QButtonGroup>(page.get(), "groupVideoSource")->button(ChannelSourceSettings::kRtspSource)->click();
        child<QButtonGroup>(page.get(), "groupCameraLook")->button(2)->click();
        child<QCheckBox>(page.get(), "cbTARNtest")->setChecked(true);
        EXPECT_TRUE(page->isTarnTestMode());
        page->saveSettings(store.get());
    }
    reopenStore();
    EXPECT_EQ(storedText("AnalyticsCamera1"), "2");
    const auto page = makePage();
    EXPECT_TRUE(child<QRadioButton>(page.get(), "rbCameraLookatOut")->isChecked());
    EXPECT_FALSE(page->isTarnTestMode());
}

TEST_F(ChannelPageSourceTest, ArchiveDialogStoresWhatTheUserConfirms)
{
    const auto page = makePage();
    page->show();
    chooseCatalogueRow(page.get(), 1130);
    child<QLineEdit>(page.get(), "iPAddressLineEdit")->setText(" 10.3.3.3 ");
    QSignalSpy stored(page.get(), &CVideoChannelConfiguration::signalLineConfigurationChanged);
    auto* settingsButton = child<QPushButton>(page.get(), "btLineArchiveSettings");
    settingsButton->click();
    EXPECT_FALSE(settingsButton->isEnabled());

    auto* dialog = page->findChild<CLineSettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("leLineServer")->text(), "10.3.3.3");
    dialog->findChild<QLineEdit*>("lePassword")->setText("arch1ve");
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(stored.size(), 1);
    EXPECT_TRUE(settingsButton->isEnabled());
    EXPECT_EQ(page->findChild<CLineSettingsDialog*>(), nullptr);
    EXPECT_EQ(page->lineArchiveParameters().password, "arch1ve");
    reopenStore();
    EXPECT_EQ(storedText("Line1ArchiveServer"), "10.3.3.3");
    EXPECT_FALSE(fileText().contains("arch1ve"));
}

TEST_F(ChannelPageSourceTest, ConnectLooksUpHostNamesOnceAndIgnoresADoubleClick)
{
    const auto page = makePage();
    QSignalSpy saves(page.get(), &CVideoChannelConfiguration::signalSaveVideoConfig);
    chooseCatalogueRow(page.get(), 1125);
    // A name that resolves to IPv6 only must not start a second look-up of its own address.
    child<QLineEdit>(page.get(), "iPAddressLineEdit")->setText("::1");
    auto* connectButton = child<QPushButton>(page.get(), "btConnect");
    connectButton->click();
    connectButton->click();
    ASSERT_TRUE(saves.wait(5000));
    EXPECT_EQ(child<QLineEdit>(page.get(), "iPAddressLineEdit")->text(), "::1");
    connectButton->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].at(0).toInt(), 1);
    EXPECT_EQ(page->getMediaSourceDescriptor()->address, "[::1]");
}

class ChannelPagePreviewTest : public PageFixture {
protected:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    const QRect kPlate{QPoint(860, 820), QPoint(1179, 889)};

    ChannelPagePreviewTest() : scene(nullptr, QLocale(QLocale::Russian))
    {
        renderData.setScene(&scene);
        std::vector<uint8_t> frame = syntheticFrame(kWidth, kHeight, kPlate);
        EXPECT_TRUE(renderData.UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kWidth, kHeight));
        _VideoRendererRect plate(kPlate, QColor(255, 0, 0), QColor(), 2.0f, false, 0);
        renderData.setOverlayRectangles({&plate});
    }

    std::unique_ptr<CVideoChannelConfiguration> shownPage()
    {
        auto page = makePage();
        page->resize(1100, 640);
        page->show();
        page->setRenderData(&renderData);
        return page;
    }

    static QImage previewOf(CVideoChannelConfiguration* page)
    {
        return child<CScreenShotDrawer>(page, "videoWidget")->grab().toImage();
    }

    static QString minWidthLabel(CVideoChannelConfiguration* page)
    {
        return child<QLabel>(page, "labelMinZoneWidth")->text();
    }

    CRenderScene scene;
    CVideoRenderData renderData;
};

TEST_F(ChannelPagePreviewTest, DrawsOnlyOnceFramesArriveAndKeepsDrawingThroughQueueOverflow)
{
    const auto page = shownPage();
    page->slotTimedUpdateImage();
    EXPECT_EQ(minWidthLabel(page.get()), "%, px");  // status 4: nothing drawn yet
    EXPECT_TRUE(child<QLabel>(page.get(), "lblConStatusDisplay")->text().isEmpty());

    page->showChannelStatus(0);
    page->showChannelStatus(16);
    page->slotTimedUpdateImage();
    EXPECT_EQ(minWidthLabel(page.get()), "130 px, 6%");
    EXPECT_EQ(child<QLabel>(page.get(), "lblConStatusDisplay")->text(), "Connection established ...");

    page->showChannelStatus(12);
    page->showChannelStatus(12);
    EXPECT_EQ(child<QLabel>(page.get(), "lblConStatusDisplay")->text(), "No connection ...");
    const QString logged = QString::fromUtf8(logText());
    EXPECT_EQ(logged.count("status 0x0000000c"), 1);
}

TEST_F(ChannelPagePreviewTest, EveryStatusChangeIsShownAndLoggedOnce)
{
    const auto page = shownPage();
    auto* label = child<QLabel>(page.get(), "lblConStatusDisplay");
    struct Step {
        int status;
        const char* text;
        const char* colour;
    };
    // A lost channel (4) after frames, a repeated status, and frames again after the loss.
    const Step steps[] = {
        {0, "Connection established ...", "rgb(0,255,0)"}, {4, "No connection ...", "rgb(255,0,0)"},
        {4, "No connection ...", "rgb(255,0,0)"},          {1, "Unstable video channel ...", "rgb(255,255,0)"},
        {0, "Connection established ...", "rgb(0,255,0)"}, {0, "Connection established ...", "rgb(0,255,0)"},
        {12, "No connection ...", "rgb(255,0,0)"},        {4, "No connection ...", "rgb(255,0,0)"},
    };
    for (const Step& step : steps) {
        page->showChannelStatus(step.status);
        EXPECT_EQ(label->text(), step.text) << step.status;
        EXPECT_TRUE(label->styleSheet().contains(step.colour)) << step.status;
    }
    const QString logged = QString::fromUtf8(logText());
    EXPECT_EQ(logged.count("status 0x00000000"), 2);
    EXPECT_EQ(logged.count("status 0x00000004"), 2);
    EXPECT_EQ(logged.count("status 0x00000001"), 1);
}

TEST_F(ChannelPagePreviewTest, WidthSlidersStayBelowTheFrameWidth)
{
    std::vector<uint8_t> small = syntheticFrame(640, 360, QRect(300, 300, 100, 30));
    ASSERT_TRUE(renderData.UpdateData(reinterpret_cast<char*>(small.data()), small.size(), 640, 360));
    const auto page = shownPage();
    page->showChannelStatus(0);
    page->slotTimedUpdateImage();
    auto* minimum = child<QSlider>(page.get(), "zoneMinWidth");
    auto* maximum = child<QSlider>(page.get(), "zoneMaxWidth");
    maximum->setValue(900);
    EXPECT_EQ(maximum->value(), 639);
    EXPECT_EQ(child<QLabel>(page.get(), "labelMaxZoneWidth")->text(), "639 px, 99%");
    minimum->setValue(700);
    EXPECT_EQ(minimum->value(), 638);
}

TEST_F(ChannelPagePreviewTest, ConvertsYuvFramesWhenTheRendererPaintsThroughOpenGL)
{
    scene.setGlPainting(true);
    const auto page = shownPage();
    page->showChannelStatus(0);
    page->slotTimedUpdateImage();
    EXPECT_EQ(minWidthLabel(page.get()), "130 px, 6%");
    const QImage preview = previewOf(page.get());
    // Road grey under the first zone's red: red above green, green and blue alike.
    const QColor middle = preview.pixelColor(preview.width() / 2, preview.height() / 2);
    EXPECT_GT(middle.red(), middle.green() + 40);
    EXPECT_LT(std::abs(middle.green() - middle.blue()), 10);
}

TEST_F(ChannelPagePreviewTest, ZoneDrawnWithTheMouseOnThePreview)
{
    const auto page = shownPage();
    page->setRenderData(nullptr);  // the dark no-video picture takes zones as well
    page->showChannelStatus(0);
    zoneTabs(page.get())->setCurrentIndex(1);
    child<QCheckBox>(page.get(), "groupBoxZ")->click();
    auto* setZone = child<QPushButton>(page.get(), "setZoneButton");
    setZone->click();
    ASSERT_TRUE(setZone->isChecked());

    auto* drawer = child<CScreenShotDrawer>(page.get(), "videoWidget");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    drawer->repaint();  // the drawer places its picture when it paints
    const QPoint centre = drawer->rect().center();
    QTest::mousePress(drawer, Qt::LeftButton, Qt::NoModifier, centre - QPoint(60, 40));
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(60, 40)),
                     drawer->mapToGlobal(QPointF(centre + QPoint(60, 40))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(drawer, &move);
    QTest::mouseRelease(drawer, Qt::LeftButton, Qt::NoModifier, centre + QPoint(60, 40));

    EXPECT_FALSE(setZone->isChecked());
    QVector<CChannelZone*> zones;
    page->getEnabledZones(zones);
    ASSERT_EQ(zones.size(), 2);
    const QRectF drawn = zones[1]->rect();
    qDeleteAll(zones);
    EXPECT_NEAR(drawn.center().x(), 0.5, 0.05);
    EXPECT_NEAR(drawn.center().y(), 0.5, 0.05);
    EXPECT_GT(drawn.width(), 0.05);
    EXPECT_LT(drawn.width(), 0.5);
}

TEST_F(ChannelPagePreviewTest, ZonesOverTheFrameOrPlatesInTestMode)
{
    const auto page = shownPage();
    page->showChannelStatus(0);
    page->slotTimedUpdateImage();
    const QImage zones = previewOf(page.get());
    if (!qEnvironmentVariableIsEmpty("MARQUELL_SHOT_DIR"))
        page->grab().save(qEnvironmentVariable("MARQUELL_SHOT_DIR") + "/channel-page-zones.png");

    child<QCheckBox>(page.get(), "cbTARNtest")->setChecked(true);
    page->slotTimedUpdateImage();
    const QImage plates = previewOf(page.get());
    if (!qEnvironmentVariableIsEmpty("MARQUELL_SHOT_DIR"))
        page->grab().save(qEnvironmentVariable("MARQUELL_SHOT_DIR") + "/channel-page-plate.png");

    // The first zone covers the middle of the picture in red; in test mode the middle is the bare road.
    const QPoint middle(zones.width() / 2, zones.height() / 2);
    EXPECT_GT(zones.pixelColor(middle).red(), zones.pixelColor(middle).green() + 40);
    EXPECT_LT(std::abs(plates.pixelColor(middle).red() - plates.pixelColor(middle).green()), 10);
    // Somewhere on the test-mode picture the plate's red outline is drawn.
    bool outlineFound = false;
    for (int y = 0; y < plates.height() && !outlineFound; ++y) {
        for (int x = 0; x < plates.width() && !outlineFound; ++x) {
            const QColor c = plates.pixelColor(x, y);
            outlineFound = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    EXPECT_TRUE(outlineFound);
}

}  // namespace
