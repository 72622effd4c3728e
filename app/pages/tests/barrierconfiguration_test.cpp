// Check-point page: the choosers it fills from the zone usage table and what survives a language
// change; the direction editor.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>

#include "analiticvectorcfg.h"
#include "barrierconfiguration.h"
#include "comboboxwithprevious.h"
#include "ichzoneusage.h"
#include "renderscene.h"
#include "videorenderdata.h"
#include "usageblocks.h"

namespace {

class BarrierConfigurationTest : public ::testing::Test {
protected:
    std::unique_ptr<CBarrierConfiguration> makePage(unsigned checkPoint, IChZoneUsage* usage)
    {
        return std::make_unique<CBarrierConfiguration>(nullptr, checkPoint, 1, usage, &relays, &inputs);
    }

    static bool offered(QComboBox* chooser, int zone)
    {
        const auto* model = qobject_cast<QStandardItemModel*>(chooser->model());
        return model->item(zone)->flags().testFlag(Qt::ItemIsEnabled);
    }

    static QList<CComboBoxWithPrevious*> zoneChoosers(QWidget* page)
    {
        return {page->findChild<CComboBoxWithPrevious*>("zoneLetIn"), page->findChild<CComboBoxWithPrevious*>("zoneLetOut"),
                page->findChild<CComboBoxWithPrevious*>("zoneThrough")};
    }

    IChZoneUsage usage;
    IRelayUsage relays;
    IDInputUsage inputs;
};

TEST_F(BarrierConfigurationTest, OffersOnlyEnabledZonesOfItsChannelWithNoneSelected)
{
    usage.setZoneEnabled(0, 0, true);
    usage.setZoneEnabled(0, 2, true);
    usage.setZoneEnabled(1, 1, true);
    const auto first = makePage(1, &usage);
    for (CComboBoxWithPrevious* chooser : zoneChoosers(first.get())) {
        ASSERT_EQ(chooser->count(), 4);
        EXPECT_EQ(chooser->currentIndex(), -1);
        EXPECT_EQ(chooser->previousIndex(), 0);
        EXPECT_EQ(chooser->itemText(3), "Zone 4");
        EXPECT_TRUE(offered(chooser, 0));
        EXPECT_FALSE(offered(chooser, 1));
        EXPECT_TRUE(offered(chooser, 2));
        EXPECT_FALSE(offered(chooser, 3));
    }
    const auto second = makePage(2, &usage);
    for (CComboBoxWithPrevious* chooser : zoneChoosers(second.get())) {
        EXPECT_FALSE(offered(chooser, 0));
        EXPECT_TRUE(offered(chooser, 1));
    }
    const auto withoutTable = makePage(2, nullptr);
    for (CComboBoxWithPrevious* chooser : zoneChoosers(withoutTable.get())) {
        for (int zone = 0; zone < 4; ++zone)
            EXPECT_TRUE(offered(chooser, zone));
    }
}

TEST_F(BarrierConfigurationTest, ChannelChoosersAndNumberedTitles)
{
    const auto page = makePage(2, &usage);
    auto* channel = page->findChild<QComboBox*>("channelLetIn");
    ASSERT_EQ(channel->count(), 2);
    EXPECT_EQ(channel->currentIndex(), 0);
    EXPECT_EQ(channel->itemText(0), "No");
    EXPECT_EQ(channel->itemData(0).toInt(), -1);
    EXPECT_EQ(channel->itemText(1), "Channel 1");
    EXPECT_EQ(page->findChild<QLabel*>("labelKPP")->text(), "  Check Point N2");
    EXPECT_EQ(page->findChild<QGroupBox*>("gbBarrierSettings")->title(), "Connection settings: Barrier N2");
    EXPECT_TRUE(page->findChild<QGroupBox*>("cbAterChannelZone")->isHidden());
    EXPECT_EQ(page->findChild<QComboBox*>("cbAfterOpenTimeout")->currentText(), "30 s");
    EXPECT_EQ(page->findChild<QComboBox*>("cbOpenBurSec")->currentText(), "1 s");
}

TEST_F(BarrierConfigurationTest, LanguageChangeKeepsSelectionsAndNumbers)
{
    const auto page = makePage(1, &usage);
    auto* timeout = page->findChild<QComboBox*>("cbAfterOpenTimeout");
    auto* closing = page->findChild<QComboBox*>("cbCloseBurSec");
    timeout->setCurrentIndex(5);
    closing->setCurrentIndex(2);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page.get(), &change);
    EXPECT_EQ(timeout->currentText(), "120 s");
    EXPECT_EQ(closing->currentText(), "2 s");
    EXPECT_EQ(page->findChild<QLabel*>("labelKPP")->text(), "  Check Point N1");
    EXPECT_EQ(page->findChild<QGroupBox*>("gbBarrierSettings")->title(), "Connection settings: Barrier N1");
    EXPECT_EQ(page->findChild<QComboBox*>("cbOpening")->itemText(0), "Isn't connected");
}

}  // namespace

namespace {

TEST(AnaliticVectorCfg, AngleAndPictureOfTheChannel)
{
    CAnaliticVectorCfg editor;
    editor.slotUpdateAngle(360);
    EXPECT_EQ(editor.angle(), 0);
    editor.slotUpdateAngle(135);
    EXPECT_EQ(editor.angle(), 135);

    CRenderScene scene(nullptr, QLocale(QLocale::Russian));
    scene.setGlPainting(true);  // the store hands out YUV, which the editor converts
    CVideoRenderData renderData;
    renderData.setScene(&scene);
    std::vector<char> grey(size_t(64 * 48 * 3 / 2), char(128));
    ASSERT_TRUE(renderData.UpdateData(grey.data(), grey.size(), 64, 48));
    editor.setRenderData(&renderData);
    editor.slotUpdateTimer();
    EXPECT_TRUE(editor.picture().isNull());  // hidden: nothing taken
    editor.show();
    editor.slotUpdateTimer();
    ASSERT_EQ(editor.picture().size(), QSize(64, 48));
    const QColor pixel = editor.picture().pixelColor(10, 10);
    EXPECT_NEAR(pixel.red(), 130, 6);
    EXPECT_EQ(pixel.red(), pixel.blue());
}

}  // namespace
