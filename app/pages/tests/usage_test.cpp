// Zone usage table, relay and input usage blocks, and the combo box that remembers its previous item.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include <algorithm>

#include "comboboxwithprevious.h"
#include "ichzoneusage.h"
#include "usageblocks.h"

namespace {

TEST(ZoneUsage, FreshTableAndIndexesOutOfRange)
{
    IChZoneUsage usage;
    const int outOfRange[][2] = {{2, 0}, {0, 4}, {-1, 0}, {0, -1}};
    for (const auto& index : outOfRange) {
        usage.setZoneEnabled(unsigned(index[0]), unsigned(index[1]), true);
        EXPECT_FALSE(usage.isZoneEnabled(unsigned(index[0]), unsigned(index[1])));
        int checkPoint = 7;
        EXPECT_FALSE(usage.isZoneEngaged(unsigned(index[0]), unsigned(index[1]), &checkPoint));
        EXPECT_EQ(checkPoint, -1);
    }
    for (unsigned channel = 0; channel < IChZoneUsage::kChannels; ++channel) {
        for (unsigned zone = 0; zone < IChZoneUsage::kZones; ++zone) {
            int checkPoint = 7;
            EXPECT_FALSE(usage.isZoneEnabled(channel, zone));
            EXPECT_FALSE(usage.isZoneEngaged(channel, zone, &checkPoint));
            EXPECT_EQ(checkPoint, -1);
            EXPECT_FALSE(usage.isZoneEngaged(channel, zone, nullptr));
        }
    }
}

TEST(ZoneUsage, EnablingTouchesOnlyItsEntry)
{
    IChZoneUsage usage;
    usage.setZoneEnabled(1, 3, true);
    EXPECT_TRUE(usage.isZoneEnabled(1, 3));
    EXPECT_FALSE(usage.isZoneEnabled(0, 3));
    EXPECT_FALSE(usage.isZoneEnabled(1, 2));
    usage.setZoneEnabled(1, 3, false);
    EXPECT_FALSE(usage.isZoneEnabled(1, 3));
}

TEST(UsageBlocks, ThirtySixZeroBytes)
{
    IRelayUsage relays;
    IDInputUsage inputs;
    for (const UsageBlock* block : {static_cast<const UsageBlock*>(&relays), static_cast<const UsageBlock*>(&inputs)}) {
        ASSERT_EQ(block->length, 36);
        EXPECT_TRUE(std::all_of(block->data.get(), block->data.get() + block->length, [](uint8_t b) { return b == 0; }));
    }
}

class ComboBoxWithPreviousTest : public ::testing::Test {
protected:
    ComboBoxWithPreviousTest() { box.addItems({"a", "b", "c"}); }
    CComboBoxWithPrevious box;
};

TEST_F(ComboBoxWithPreviousTest, RemembersOnlyItsOwnChanges)
{
    CComboBoxWithPrevious empty;
    EXPECT_EQ(empty.previousIndex(), -1);

    ASSERT_EQ(box.currentIndex(), 0);
    box.setCurrentIndex(2);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.previousIndex(), 0);

    static_cast<QComboBox&>(box).setCurrentIndex(1);
    EXPECT_EQ(box.previousIndex(), 0);

    box.show();
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.previousIndex(), 0);
}

TEST_F(ComboBoxWithPreviousTest, MousePressStoresTheSelectionBeforeThePopup)
{
    box.show();
    box.setCurrentIndex(2);
    box.setCurrentIndex(2);
    ASSERT_EQ(box.previousIndex(), 2);
    box.setCurrentIndex(1);
    ASSERT_EQ(box.previousIndex(), 2);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.previousIndex(), 1);
    box.hidePopup();
}

}  // namespace
