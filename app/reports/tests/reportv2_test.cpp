// The report page: its state after construction, the default period and the date range rule.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>

#include "mediasourcedescriptor.h"
#include "reportv2.h"
#include "resultview.h"
#include "screenshotdrawer.h"

namespace {

// Must match, by object name, the widgets that hideSecondChannel hides.
const char* const kSecondChannelWidgets[] = {
    "cbVideoChannel2",       "labelVideochannel2", "label_12",           "throughVideochannelN2Label",
    "throughVideochannelN2", "throughZone21Label", "throughZone21",      "throughZone22Label",
    "throughZone22",         "throughZone23Label", "throughZone23",      "throughZone24Label",
    "throughZone24"};

class ReportPage : public ::testing::Test {
protected:
    // Finds a child by object name; a missing one fails the test with its name and yields null.
    template <typename T>
    T* child(const char* name)
    {
        T* found = page.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Built afresh for each test with a null configuration, which the page only hands on to its
    // records view.
    CReportV2 page{nullptr, ResultViewSettings{}};
};

TEST_F(ReportPage, StartsDisabledWithEveryCounterAtZero)
{
    EXPECT_FALSE(page.isEnabled());
    const QList<QLineEdit*> counters = child<QSplitter>("splitter")->findChildren<QLineEdit*>();
    // The count covers every line edit under the splitter, records view included.
    ASSERT_EQ(counters.size(), 26);
    for (const QLineEdit* counter : counters) {
        EXPECT_EQ(counter->text(), "0") << counter->objectName().toStdString();
        EXPECT_TRUE(counter->isReadOnly());
    }
    EXPECT_TRUE(child<QLabel>("labelCurrentNumber")->text().isEmpty());
    EXPECT_FALSE(child<QAbstractButton>("btAddToDatabase")->isEnabled());
    EXPECT_TRUE(child<QWidget>("exportProgress")->isHidden());
    EXPECT_TRUE(child<QWidget>("labelExpotPath")->isHidden());
}

TEST_F(ReportPage, RecordsViewSitsAboveTheCountersAndDrivesThePhotoRow)
{
    CResultView* view = page.resultView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mode(), CResultView::kModeReport);
    EXPECT_EQ(child<QSplitter>("splitter")->widget(0), view);
    // The splitter holds the records view and one other widget.
    EXPECT_EQ(child<QSplitter>("splitter")->count(), 2);
    // The view was given the page's add button as its action button, so disabling the view's
    // buttons must keep that button disabled.
    view->setButtonsDisabled(true);
    EXPECT_FALSE(child<QAbstractButton>("btAddToDatabase")->isEnabled());
    CMediaSourceDescriptor source;
    source.address = "192.168.1.64";
    page.setMediaSource(0, &source);
    ASSERT_NE(view->mediaSource(), nullptr);
    EXPECT_EQ(view->mediaSource()->address, source.address);
    // A null descriptor clears the view's source.
    page.setMediaSource(0, nullptr);
    EXPECT_EQ(view->mediaSource(), nullptr);
    EXPECT_FALSE(page.isEnabled());
}

TEST_F(ReportPage, ChannelFiltersOfferTheirZones)
{
    const QComboBox* first = child<QComboBox>("cbVideoChannel1");
    // The first channel keeps only No, All and Zone 1, with the zone marked by an icon; the second
    // keeps all six entries.
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->currentText(), "All");
    EXPECT_EQ(first->itemText(2), "Zone 1");
    EXPECT_FALSE(first->itemIcon(2).isNull());
    const QComboBox* second = child<QComboBox>("cbVideoChannel2");
    EXPECT_EQ(second->count(), 6);
    EXPECT_EQ(second->currentText(), "All");
}

TEST_F(ReportPage, DurationChoicesAreOneExclusiveGroup)
{
    auto* all = child<QAbstractButton>("rbAllValues");
    auto* fromTo = child<QAbstractButton>("rbFromTo");
    auto* onTerritory = child<QAbstractButton>("rbOnTerritory");
    ASSERT_NE(all->group(), nullptr);
    EXPECT_EQ(all->group(), onTerritory->group());
    // Ids follow the order all, from-to, on-territory as 0, 1, 2; checking one button unchecks the
    // rest.
    EXPECT_EQ(all->group()->id(fromTo), 1);
    EXPECT_EQ(all->group()->id(onTerritory), 2);
    EXPECT_TRUE(all->isChecked());
    fromTo->setChecked(true);
    EXPECT_FALSE(all->isChecked());
}

TEST_F(ReportPage, DefaultPeriodHidesTheSecondChannelOnly)
{
    page.setDefaultPeriod(2, true);
    for (const char* name : kSecondChannelWidgets)
        EXPECT_TRUE(child<QWidget>(name)->isHidden()) << name;
    // The first channel's widgets must stay visible.
    for (const char* name : {"throughZone12", "throughZone14", "throughVideochannelN1", "cbVideoChannel1"})
        EXPECT_FALSE(child<QWidget>(name)->isHidden()) << name;
    const QDateTime from = child<QDateTimeEdit>("dtFrom")->dateTime();
    const QDateTime to = child<QDateTimeEdit>("dtTo")->dateTime();
    // Two hours are 7200 seconds; one second of slack covers the clock moving between the two
    // reads.
    EXPECT_NEAR(from.secsTo(to), 2 * 3600, 1);
    EXPECT_FALSE(page.isEnabled());
}

TEST_F(ReportPage, PeriodEdges)
{
    page.setDefaultPeriod(0, false);
    // With zero hours both edits hold the present time within a second, and without hideSecond the
    // second channel stays visible.
    EXPECT_LE(std::abs(child<QDateTimeEdit>("dtFrom")->dateTime().secsTo(child<QDateTimeEdit>("dtTo")->dateTime())), 1);
    EXPECT_FALSE(child<QWidget>("cbVideoChannel2")->isHidden());
    // Hours whose seconds overflow 32 bits still reach back, to the earliest date the page takes.
    page.setDefaultPeriod(596524, false);
    // 596524 × 3600 = 2147486400 seconds against a 32-bit limit of 2147483647; the start reaches
    // back past the minimum and is clamped to it.
    EXPECT_EQ(child<QDateTimeEdit>("dtFrom")->dateTime(), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

TEST_F(ReportPage, EndOfThePeriodFollowsItsStart)
{
    auto* from = child<QDateTimeEdit>("dtFrom");
    auto* to = child<QDateTimeEdit>("dtTo");
    page.setDefaultPeriod(24, true);
    // A start three days past the end raises the end's minimum, and the edit pushes its value up
    // to that minimum.
    const QDateTime later = to->dateTime().addDays(3);
    from->setDateTime(later);
    EXPECT_EQ(to->minimumDateTime(), later);
    EXPECT_EQ(to->dateTime(), later);
    EXPECT_FALSE(page.isEnabled());
}

TEST_F(ReportPage, ActionSlotsChangeNothing)
{
    const QDateTime from = child<QDateTimeEdit>("dtFrom")->dateTime();
    page.slotReportBuild();
    page.slotReportExport();
    page.slotVieoChan1Changed(0);
    page.slotVieoChan2Changed(2);
    page.slotDurationTypeChanged(1);
    page.slotSortIndicatorChanged(1, Qt::DescendingOrder);
    page.slotgbDateTimeChecked(true);
    // Index 1 is the All entry the constructor chose.
    EXPECT_EQ(child<QComboBox>("cbVideoChannel1")->currentIndex(), 1);
    EXPECT_EQ(child<QDateTimeEdit>("dtFrom")->dateTime(), from);
    // recordSCount is one of the counters and must still read 0.
    EXPECT_EQ(child<QLineEdit>("recordSCount")->text(), "0");
    EXPECT_FALSE(page.isEnabled());
}

}  // namespace
