/*
 * Drives the front results model with a fake clock held in `now`. QAbstractItemModelTester checks
 * the model's signals and indexes on every change and fails at once on an inconsistency.
 */
#include <QAbstractItemModelTester>
#include <QColor>

#include <gtest/gtest.h>

#include "frontresultsmodel.h"
#include "historyfixture.h"

namespace {

const QColor kFresh(212, 255, 200);
const QColor kAgeing(212, 208, 200);

class FrontResultsModelTest : public ::testing::Test {
protected:
    // The model takes ownership of the released car.
    void add(uint64_t id, const QString& text) { model.addLprEvent(MakeCar(id, text).release()); }
    QStringList plates() const
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(0, column).data().toString();
        return texts;
    }
    QColor background(int column) const { return model.index(0, column).data(Qt::BackgroundRole).value<QColor>(); }

    uint64_t now = 1'000'000;
    CFrontResultsModel model{5, nullptr, [this] { return now; }};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(FrontResultsModelTest, FiveCarsLeaveTheLastFourNewestFirst)
{
    for (int i = 1; i <= 5; ++i)
        add(uint64_t(i), QStringLiteral("CAR%1").arg(i));
    // Row 0 holds the plate texts, newest in column 0. The fifth car pushes the oldest one out of
    // the four columns.
    EXPECT_EQ(plates(), QStringList({"CAR5", "CAR4", "CAR3", "CAR2"}));
    // Row 1 holds descriptions; a car not found shows this placeholder.
    EXPECT_EQ(model.index(1, 0).data().toString(), "--- not in a database ---");
}

TEST_F(FrontResultsModelTest, ACarSeenAgainKeepsItsColumnAndLivesLonger)
{
    add(1, "A1");
    add(2, "B2");
    now += 3000;
    EXPECT_EQ(background(1), kAgeing);
    // Id 1 keeps column 1 and takes the new text, and its background turns fresh again.
    add(1, "A1X");
    EXPECT_EQ(plates(), QStringList({"B2", "A1X", "", ""}));
    EXPECT_EQ(background(1), kFresh);
    now += 2500;
    model.removeExpired();
    // B2 is now 5500 ms old and gone. A1X was refreshed 2500 ms ago, so it stays and moves to
    // column 0.
    EXPECT_EQ(plates(), QStringList({"A1X", "", "", ""}));
}

TEST_F(FrontResultsModelTest, AnotherIdWithTheSameTextRefreshesTheColumn)
{
    add(1, "A1");
    add(2, "B2");
    add(3, "A1");
    EXPECT_EQ(plates(), QStringList({"B2", "A1", "", ""}));
}

TEST_F(FrontResultsModelTest, ExpiryFollowsTheDisplayTime)
{
    add(1, "A1");
    struct Step {
        uint64_t atMs;
        QColor colour;
        bool shown;
    };
    // A car is fresh until 2500 ms, ageing from 2500 ms through at least 4999 ms, and gone by 6000
    // ms.
    const Step steps[] = {{2499, kFresh, true}, {2500, kAgeing, true}, {4999, kAgeing, true}, {6000, {}, false}};
    const uint64_t start = now;
    for (const Step& step : steps) {
        now = start + step.atMs;
        model.removeExpired();
        EXPECT_EQ(model.index(0, 0).data().isValid(), step.shown) << step.atMs;
        if (step.shown) {
            EXPECT_EQ(background(0), step.colour) << step.atMs;
        }
    }
}

TEST_F(FrontResultsModelTest, EmptyCellsStillReportAlignmentAndForeground)
{
    add(1, "A1");
    add(2, "B2");
    const QModelIndex empty = model.index(1, 3);
    EXPECT_FALSE(empty.data().isValid());
    // Empty cells answer the alignment, foreground and flags roles even though they hold no text.
    EXPECT_EQ(empty.data(Qt::TextAlignmentRole).toInt(), 132);
    EXPECT_EQ(empty.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(model.flags(empty), Qt::ItemIsEnabled);
}

}  // namespace
