/*
 * Checks CHistoryTableModel on its own, feeding it cars through insertEvent and reading cells back
 * by column. Each test drives the model through sort, removeRows, removeOldestRow, setData,
 * findEvent or updateEvent, and watches its signals with QSignalSpy and its selections with
 * QItemSelectionModel. A QAbstractItemModelTester in the fixture checks every change the model
 * announces and fails at once on an inconsistency. Together the tests fix where rows land on
 * insert and on sort, which row the cap removes, and which cells an update redraws.
 */
#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "historyfixture.h"
#include "historytablemodel.h"

namespace {

class HistoryTableModelTest : public ::testing::Test {
protected:
    void insert(uint64_t id, const QString& text, uint64_t time = SampleFrameTimeMs())
    {
        model.insertEvent(*MakeCar(id, text, time));
    }
    // Reads one column's display text from the top row down, the order the expectations are
    // written in.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    CHistoryTableModel model;
    // Declared after the model, so it is built once the model exists and destroyed before it;
    // Fatal mode turns any broken model contract into an immediate failure.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(HistoryTableModelTest, NewestFirstByDefault)
{
    insert(1, "A1", 1000);
    insert(2, "B2", 2000);
    insert(3, "C3", 1500);
    // Unsorted, a new car goes to the top whatever its time: C3 at 1500 is inserted last and shows
    // above B2 at 2000, and the first cell's user role carries that frame time.
    EXPECT_EQ(column(CHistoryTableModel::kColumnNumber), QStringList({"C3", "B2", "A1"}));
    EXPECT_EQ(model.index(0, 0).data(Qt::UserRole).toULongLong(), 1500u);
}

TEST_F(HistoryTableModelTest, SortedInsertAmongCaseEqualKeys)
{
    struct Case {
        Qt::SortOrder order;
        QStringList expected;
    };
    // The descending list is the ascending one reversed, so a key equal to A1 but for case lands
    // after A1 when ascending and before it when descending.
    const Case cases[] = {{Qt::AscendingOrder, {"A1", "a1", "B2"}}, {Qt::DescendingOrder, {"B2", "a1", "A1"}}};
    for (const Case& c : cases) {
        model.removeRows(0, model.rowCount());
        insert(1, "A1");
        insert(2, "B2");
        model.sort(CHistoryTableModel::kColumnNumber, c.order);
        insert(3, "a1");
        EXPECT_EQ(column(CHistoryTableModel::kColumnNumber), c.expected) << c.order;
    }
}

TEST_F(HistoryTableModelTest, UnsortableColumnsChangeNothing)
{
    insert(1, "B2", 1000);
    insert(2, "A1", 2000);
    // A sortable column is chosen first, so the loop can show that unsortable columns leave both
    // the sort column and the row order as they were.
    model.sort(CHistoryTableModel::kColumnChannel, Qt::AscendingOrder);
    const QStringList before = column(CHistoryTableModel::kColumnNumber);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (int unsortable : {CHistoryTableModel::kColumnPhoto, CHistoryTableModel::kColumnDuration,
                           CHistoryTableModel::kColumnTechnical}) {
        model.sort(unsortable, Qt::DescendingOrder);
        EXPECT_EQ(model.sortColumn(), CHistoryTableModel::kColumnChannel) << unsortable;
    }
    EXPECT_EQ(column(CHistoryTableModel::kColumnNumber), before);
    // No dataChanged either, so a refused sort redraws no cells.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(HistoryTableModelTest, TimeDescendingAgainAfterAnotherSort)
{
    insert(1, "A1", 1000);
    insert(2, "C3", 3000);
    insert(3, "B2", 2000);
    model.sort(CHistoryTableModel::kColumnNumber, Qt::AscendingOrder);
    EXPECT_EQ(column(CHistoryTableModel::kColumnNumber), QStringList({"A1", "B2", "C3"}));
    // Time descending gives newest first by frame time, C3, B2, A1, not the insertion order B2,
    // C3, A1 that an unsorted model shows.
    model.sort(CHistoryTableModel::kColumnTime, Qt::DescendingOrder);
    EXPECT_EQ(column(CHistoryTableModel::kColumnNumber), QStringList({"C3", "B2", "A1"}));
}

TEST_F(HistoryTableModelTest, ASortMovesTheSelectionWithItsCar)
{
    insert(1, "A1", 1000);
    insert(2, "C3", 3000);
    insert(3, "B2", 2000);
    // The last inserted car is on top, so C3 starts in row 1 and has to end in row 2 after sorting
    // by number.
    ASSERT_EQ(column(CHistoryTableModel::kColumnNumber), QStringList({"B2", "C3", "A1"}));
    QItemSelectionModel selection(&model);
    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);

    model.sort(CHistoryTableModel::kColumnNumber, Qt::AscendingOrder);

    EXPECT_EQ(column(CHistoryTableModel::kColumnNumber), QStringList({"A1", "B2", "C3"}));
    // A sort announces one layoutChanged and no dataChanged, and the selection and current index
    // move with the car to its new row.
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(selection.currentIndex().row(), 2);
    EXPECT_EQ(selection.selectedRows(), QModelIndexList({model.index(2, 0)}));
}

TEST_F(HistoryTableModelTest, TheOldestCarGoesWhateverTheOrder)
{
    struct Case {
        int column;
        Qt::SortOrder order;
        int removedRow;
    };
    // Numbers and times in opposite orders: the oldest car (OLD, 1000) sorts last by number.
    const Case cases[] = {{CHistoryTableModel::kColumnTime, Qt::DescendingOrder, 2},
                          {CHistoryTableModel::kColumnTime, Qt::AscendingOrder, 0},
                          {CHistoryTableModel::kColumnNumber, Qt::AscendingOrder, 2},
                          {CHistoryTableModel::kColumnNumber, Qt::DescendingOrder, 0}};
    for (const Case& c : cases) {
        model.removeRows(0, model.rowCount());
        insert(1, "OLD", 1000);
        insert(2, "MID", 2000);
        insert(3, "LATE", 3000);
        model.sort(c.column, c.order);
        // removeOldestRow looks for the lowest frame time wherever the sort put it and returns
        // that row: time descending and number ascending both leave OLD last, at row 2.
        EXPECT_EQ(model.removeOldestRow(), c.removedRow) << c.column << c.order;
        EXPECT_FALSE(column(CHistoryTableModel::kColumnNumber).contains("OLD")) << c.column << c.order;
        EXPECT_EQ(model.rowCount(), 2);
    }
    model.removeRows(0, model.rowCount());
    // With no rows there is nothing to remove, and the result is -1.
    EXPECT_EQ(model.removeOldestRow(), -1);
}

TEST_F(HistoryTableModelTest, RemovingRowsPastTheEndKeepsTheSelection)
{
    for (int i = 0; i < 7; ++i)
        insert(uint64_t(i + 1), QStringLiteral("N%1").arg(i), uint64_t(1000 + i));
    QItemSelectionModel selection(&model);
    selection.select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Asking for 10 rows from row 5 of 7 still succeeds. The range is cut to rows 5 and 6 and
    // announced as a single rowsRemoved with those first and last rows, with no model reset, so
    // the selection survives.
    EXPECT_TRUE(model.removeRows(5, 10));

    EXPECT_EQ(model.rowCount(), 5);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 5);
    EXPECT_EQ(removed[0][2].toInt(), 6);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(selection.isRowSelected(2, QModelIndex()));
}

TEST_F(HistoryTableModelTest, CellRolesAndBounds)
{
    auto car = MakeCar(1, "A123BC");
    car->channelIndex = 1;
    car->zoneIndex = 3;
    car->movementType = CLprEvent::kMovementExit;
    car->passAction = CLprEvent::kPassAllowed;
    model.insertEvent(*car);

    // Zone, direction, entry and description cells each get their own translucent background, all
    // with alpha 64.
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnZone).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 165, 0, 64));
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnDirection).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 192, 0, 64));
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnEntry).data(Qt::BackgroundRole).value<QColor>(),
              QColor(146, 208, 80, 64));
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnDescription).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 0, 0, 64));
    // Channel index 1 shows as 2: the column counts channels from one.
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnChannel).data().toInt(), 2);
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnPhoto).data(Qt::TextAlignmentRole).toInt(), 136);
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnNumber).data(Qt::TextAlignmentRole).toInt(), 132);
    // A column equal to kColumnCount lies past the last column and gives an invalid QVariant.
    EXPECT_FALSE(model.data(model.index(0, CHistoryTableModel::kColumnCount)).isValid());
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Number");
}

TEST_F(HistoryTableModelTest, OnlyThePlateTextIsEditable)
{
    insert(1, "A1");
    const QString time = model.index(0, 0).data().toString();
    // setData on the time column returns true yet leaves its text unchanged; only the number
    // column takes the new value.
    EXPECT_TRUE(model.setData(model.index(0, 0), "changed"));
    EXPECT_EQ(model.index(0, 0).data().toString(), time);
    EXPECT_TRUE(model.setData(model.index(0, CHistoryTableModel::kColumnNumber), "X9"));
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnNumber).data().toString(), "X9");
}

TEST_F(HistoryTableModelTest, UpdateKeepsTheFirstReadingsTimeAndPictures)
{
    auto first = MakeCar(7, "A12", 1000);
    AttachPictures(*first);
    first->screenshotPath = "/shots/first.jpg";
    model.insertEvent(*first);
    insert(8, "OTHER", 2000);

    auto later = MakeCar(7, "A123", 5000);
    later->referenceId = 0;
    later->owner = "ignored without a database id";
    later->movementType = CLprEvent::kMovementEnter;
    later->plateBmp = "BM-new";
    // Car 7 is found by its id despite the new text, in row 1 below the later OTHER, and the
    // stored first frame time 1000 is copied into the new reading.
    const int row = model.findEvent(*later);
    ASSERT_EQ(row, 1);
    EXPECT_EQ(later->frameTimestampMs, 1000u);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Each changed cell is announced in a dataChanged of its own, covering that one cell, and
    // unchanged cells get none; the loop below checks this.
    EXPECT_TRUE(model.updateEvent(*later, row)) << "a new number changes the details";

    QList<int> announced;
    for (const QList<QVariant>& signal : changed) {
        ASSERT_EQ(signal[0].toModelIndex(), signal[1].toModelIndex());
        EXPECT_EQ(signal[0].toModelIndex().row(), 1);
        announced << signal[0].toModelIndex().column();
    }
    EXPECT_TRUE(announced.contains(CHistoryTableModel::kColumnNumber));
    EXPECT_TRUE(announced.contains(CHistoryTableModel::kColumnPhoto));
    EXPECT_TRUE(announced.contains(CHistoryTableModel::kColumnDirection));
    EXPECT_FALSE(announced.contains(CHistoryTableModel::kColumnTime)) << "unchanged cells are not drawn again";
    EXPECT_FALSE(announced.contains(CHistoryTableModel::kColumnZone));
    changed.clear();
    EXPECT_FALSE(model.updateEvent(*later, row));
    EXPECT_EQ(changed.count(), 0) << "the same reading again changes nothing";
    later->plateBmp = "BM-newer";
    // One dataChanged still follows the new plate picture, even though updateEvent returns false.
    EXPECT_FALSE(model.updateEvent(*later, row)) << "the details show no plate picture";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.index(1, CHistoryTableModel::kColumnNumber).data().toString(), "A123");
    EXPECT_EQ(model.index(1, CHistoryTableModel::kColumnPhoto).data().toByteArray(), "BM-newer");
    // With referenceId 0 the owner text is not used, and the description falls back to the
    // not-in-a-database text.
    EXPECT_EQ(model.index(1, CHistoryTableModel::kColumnDescription).data().toString(), "--- not in a database ---");
    QByteArray picture;
    QString details;
    model.rowDetails(1, &picture, &details);
    // The details keep the first reading's RGB frame, because the later reading carried none.
    EXPECT_EQ(picture, first->frameRgb);
    EXPECT_TRUE(details.contains("Number\t\tA123\n"));
    EXPECT_TRUE(details.contains("Direction\tEnter\n"));
    EXPECT_TRUE(details.contains("Description\tnot in a database\n"));

    CLprEvent unknown;
    unknown.runtimeId = 99;
    EXPECT_EQ(model.findEvent(unknown), -1);
}

}  // namespace
