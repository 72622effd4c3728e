/*
 * Tests CResultView, the table widget over the history model, together with the helpers it draws
 * and edits with. A shown view is built over a settings store in a temporary folder, with a
 * screenshot drawer and a description label attached. Cars go either straight into its model or
 * through slotProcessLpr as later readings. The tests check sorting and selection, the description
 * text, column widths, disk-space warnings and which areas are repainted, watched from outside by
 * CPaintRecorder and CMeasuringDelegate. Separate tests cover password-gated editing in database
 * mode, the plate picture cache, plate text normalising and the header that holds widgets.
 */
#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <thread>

#include "historyfixture.h"
#include "historytablemodel.h"
#include "lineeditdelegate.h"
#include "mediasourcedescriptor.h"
#include "modalboxwatcher.h"
#include "platepicturecache.h"
#include "resultview.h"
#include "screenshotdrawer.h"
#include "settora.h"
#include "widgetheaderview.h"

namespace {

constexpr int kWaitMs = 20000;

// What a widget has painted since the recorder was made.
class CPaintRecorder : public QObject {
public:
    explicit CPaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds up every painted region and returns false, so the widget still paints.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

// Counts how often the view measures a cell.
class CMeasuringDelegate : public QItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // sizeHint is const, hence the mutable counter.
        ++measured;
        return QItemDelegate::sizeHint(option, index);
    }
    mutable int measured = 0;
};

int darkPixels(const QImage& picture, const QRect& area)
{
    int dark = 0;
    // QRect's right and bottom are inclusive, so the loops cover the whole area; a pixel counts as
    // dark below grey 100.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100;
    return dark;
}

class ResultViewTest : public ::testing::Test {
protected:
    std::unique_ptr<CResultView> makeView(int mode = CResultView::kModeHistory)
    {
        auto view = std::make_unique<CResultView>(&store, ResultViewSettings{}, mode, nullptr, HistoryOptions{});
        view->setScreenShotDrawer(&drawer);
        view->setDescriptionLabel(&description);
        view->resize(900, 400);
        view->show();
        return view;
    }
    static void addCar(CResultView& view, uint64_t id, const QString& text, int channel, uint64_t time)
    {
        auto car = MakeCar(id, text, time);
        car->channelIndex = channel;
        view.historyModel()->insertEvent(*car);
    }
    // A car with a blue plate picture and a screenshot, straight into the model.
    static void addPictureCar(CResultView& view, uint64_t id, const QString& text)
    {
        // Time 1000 plus the id keeps higher ids newer.
        auto car = MakeCar(id, text, 1000 + id);
        car->plateBmp = PlatePictureBmp(Qt::blue);
        car->frameRgb = ScreenshotJpeg();
        view.historyModel()->insertEvent(*car);
    }
    static void handUpdate(CResultView& view, uint64_t id, const QString& text)
    {
        auto update = MakeCar(id, text);
        // Marked as an update with a plate picture, then handed through the view's own slot
        // instead of straight to the model.
        update->updated = true;
        update->plateBmp = PlatePictureBmp(Qt::blue);
        view.slotProcessLpr(update.release());
    }
    QModelIndex cell(const CResultView& view, int row, int column) const
    {
        return view.historyModel()->index(row, column);
    }
    static QStringList plates(const CResultView& view)
    {
        QStringList texts;
        for (int row = 0; row < view.historyModel()->rowCount(); ++row)
            texts << view.historyModel()->index(row, CHistoryTableModel::kColumnNumber).data().toString();
        return texts;
    }

    QTemporaryDir dir;
    // Built after dir, whose path it needs, because members are initialised in declaration order.
    CSettora store{qPrintable(dir.filePath("Marquell.ini")), true};
    CScreenShotDrawer drawer;
    QLabel description;
};

TEST_F(ResultViewTest, SavedColumnWidthsWithAnEmptyPart)
{
    // Column 5's width with no saved setting, taken from a throwaway view before any widths are
    // stored.
    const int untouched = makeView()->columnWidth(5);
    store.SetValue("HistoryColumns", QStringLiteral("80;;40"));
    auto view = makeView();
    EXPECT_EQ(view->columnWidth(0), 80);
    // The empty part between the semicolons sets column 1 to width 0; columns past the saved list
    // keep their default width.
    EXPECT_EQ(view->columnWidth(1), 0);
    EXPECT_EQ(view->columnWidth(2), 40);
    EXPECT_EQ(view->columnWidth(5), untouched);

    view->setColumnWidth(3, 77);
    view->slotSaveColumnsWidths();
    QString saved;
    store.GetValue("HistoryColumns", &saved, QString());
    // Saving joins every width with semicolons, so the empty part now reads as 0.
    EXPECT_TRUE(saved.startsWith(QStringLiteral("80;0;40;77;"))) << qPrintable(saved);
}

TEST_F(ResultViewTest, BarrierValuesAndTheSourceOfChannelZero)
{
    store.SetValue("Barrier1OutHowOpen", 3u);
    auto view = makeView();
    view->loadBarrierSettings(&store);
    // Only the out value was stored; the in value reads as 0.
    EXPECT_EQ(view->barrierSettings().inHowOpen, 0u);
    EXPECT_EQ(view->barrierSettings().outHowOpen, 3u);

    CMediaSourceDescriptor source;
    source.address = "10.0.0.5";
    view->setMediaSource(1, &source);
    // A source for channel 1 is not kept; only channel 0's is.
    EXPECT_EQ(view->mediaSource(), nullptr);
    view->setMediaSource(0, &source);
    ASSERT_NE(view->mediaSource(), nullptr);
    EXPECT_EQ(view->mediaSource()->address, "10.0.0.5");
}

TEST_F(ResultViewTest, RowsShowTheirTextAndPlatePicture)
{
    auto view = makeView();
    const QStringList numbers = {"A111AA", "B222BB", "C333CC"};
    for (int i = 0; i < numbers.size(); ++i)
        addPictureCar(*view, uint64_t(i + 1), numbers[i]);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));

    const QImage shot = view->viewport()->grab().toImage();
    const int photoWidth = view->columnWidth(CHistoryTableModel::kColumnPhoto) - 1;
    // The height the 204 by 46 plate gets when fitted to the photo column's width, rounded up and
    // never above 46: a 102-pixel column gives (4692 + 203) / 204 = 23.
    const int plateHeight = std::min(46, (46 * photoWidth + 203) / 204);
    for (int row = 0; row < numbers.size(); ++row) {
        const QRect number = view->visualRect(cell(*view, row, CHistoryTableModel::kColumnNumber));
        const QRect photo = view->visualRect(cell(*view, row, CHistoryTableModel::kColumnPhoto));
        ASSERT_TRUE(shot.rect().contains(number)) << "row " << row << " lies outside the table";
        EXPECT_GT(darkPixels(shot, number), 10) << "no text in row " << row;
        EXPECT_GE(photo.height(), plateHeight) << row;
        EXPECT_LT(photo.height(), plateHeight + 20) << row;
        // The plate is one colour inside its rim, so the cell's centre shows pure blue.
        EXPECT_EQ(shot.pixelColor(photo.center()), QColor(Qt::blue)) << "no plate picture in row " << row;
    }
}

TEST_F(ResultViewTest, ACarUpdateRepaintsOnlyItsRow)
{
    CMeasuringDelegate measuring;
    auto view = makeView();
    view->setItemDelegate(&measuring);
    drawer.show();
    for (int i = 1; i <= 30; ++i)
        addPictureCar(*view, uint64_t(i), QStringLiteral("N%1").arg(i));
    view->setCurrentIndex(cell(*view, 0, 0));
    ASSERT_TRUE(description.text().contains("Number\t\tN30\n"));
    CPaintRecorder table(view->viewport());
    CPaintRecorder screenshot(&drawer);
    // The first paints land first, however long a busy machine takes: then the window stays still.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        table.painted = screenshot.painted = QRegion();
        QTest::qWait(300);
        return table.painted.isEmpty() && screenshot.painted.isEmpty();
    }, kWaitMs));
    measuring.measured = 0;

    // Car 30 is the newest and sits in the top row, which is current, so its description changes.
    handUpdate(*view, 30, "NEW30");

    ASSERT_TRUE(QTest::qWaitFor([&] { return description.text().contains("Number\t\tNEW30\n"); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !table.painted.isEmpty(); }, kWaitMs));
    // A short pause collects paints that arrive just after the first one.
    QTest::qWait(100);
    const QRect topRow(0, view->rowViewportPosition(0), view->viewport()->width(), view->rowHeight(0));
    EXPECT_TRUE((table.painted - topRow).isEmpty()) << "painted beyond the car's row: bounding rect height "
                                                   << table.painted.boundingRect().height();
    EXPECT_EQ(measuring.measured, 0) << "cells were measured";
    EXPECT_TRUE(screenshot.painted.isEmpty()) << "the unchanged screenshot was drawn again";
}

TEST_F(ResultViewTest, AfterASortTheSelectedRowIsTheShownCar)
{
    auto view = makeView();
    addCar(*view, 1, "B", 0, 1000);
    addCar(*view, 2, "C", 0, 2000);
    addCar(*view, 3, "A", 0, 3000);
    // Unsorted, the last added car is on top: A, then C, then B.
    ASSERT_EQ(plates(*view), QStringList({"A", "C", "B"}));
    view->setCurrentIndex(cell(*view, 1, 0));
    ASSERT_TRUE(description.text().contains("Number\t\tC\n"));

    view->sortByColumn(CHistoryTableModel::kColumnNumber, Qt::AscendingOrder);

    ASSERT_EQ(plates(*view), QStringList({"A", "B", "C"}));
    // The selection moves with C to row 2 instead of staying on row 1.
    EXPECT_EQ(view->selectionModel()->selectedRows(), QModelIndexList({cell(*view, 2, 0)}));
    EXPECT_EQ(view->currentRow(), 2);
    handUpdate(*view, 2, "C2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return description.text().contains("Number\t\tC2\n"); }, kWaitMs))
        << "a later reading of the shown car reaches the description";
}

TEST_F(ResultViewTest, AReadingWhileHiddenIsShownWithTheView)
{
    auto view = makeView();
    addCar(*view, 1, "A1", 0, 1000);
    view->setCurrentIndex(cell(*view, 0, 0));
    ASSERT_TRUE(description.text().contains("Number\t\tA1\n"));
    view->hide();
    // The model takes the reading at once while the view is hidden; the description is checked
    // only after the view is shown again.
    handUpdate(*view, 1, "A2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return plates(*view) == QStringList({"A2"}); }, kWaitMs));
    // Later readings that change nothing the description shows do not refresh it.
    handUpdate(*view, 1, "A2");
    QTest::qWait(100);

    view->show();
    EXPECT_TRUE(description.text().contains("Number\t\tA2\n"));
}

TEST_F(ResultViewTest, SelectingTheTopRowRestoresNewestFirst)
{
    auto view = makeView();
    addCar(*view, 1, "OLD", 1, 1000);
    addCar(*view, 2, "NEW", 0, 3000);
    addCar(*view, 3, "MID", 0, 2000);
    // Channel descending puts OLD, the only car on channel 1, first.
    view->sortByColumn(CHistoryTableModel::kColumnChannel, Qt::DescendingOrder);
    EXPECT_EQ(plates(*view).first(), "OLD");

    const QRect top = view->visualRect(cell(*view, 0, CHistoryTableModel::kColumnNumber));
    // Clicking the top row brings back newest first by time; the clicked car ends in row 2, still
    // selected and described.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, top.center());

    ASSERT_TRUE(QTest::qWaitFor([&] { return plates(*view) == QStringList({"NEW", "MID", "OLD"}); }, kWaitMs));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), CHistoryTableModel::kColumnTime);
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(view->selectionModel()->selectedRows(), QModelIndexList({cell(*view, 2, 0)}))
        << "the clicked car stays selected";
    EXPECT_EQ(view->currentRow(), 2);
    EXPECT_TRUE(description.text().contains("Number\t\tOLD\n"));
}

TEST_F(ResultViewTest, AnUnsortableHeaderSortsByTimeDescending)
{
    auto view = makeView();
    addCar(*view, 1, "OLD", 0, 1000);
    addCar(*view, 2, "NEW", 1, 3000);
    view->sortByColumn(CHistoryTableModel::kColumnChannel, Qt::AscendingOrder);
    EXPECT_EQ(plates(*view), QStringList({"OLD", "NEW"}));
    // Duration cannot be sorted, so the view falls back to time descending and moves the header's
    // indicator to the time column.
    view->sortByColumn(CHistoryTableModel::kColumnDuration, Qt::AscendingOrder);
    EXPECT_EQ(plates(*view), QStringList({"NEW", "OLD"}));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), CHistoryTableModel::kColumnTime);
}

TEST_F(ResultViewTest, CarsHandedToTheViewBecomeCurrentRows)
{
    auto view = makeView();
    auto first = MakeCar(1, "A1", 1000);
    view->slotProcessLpr(first.release());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->historyModel()->rowCount() == 1; }, kWaitMs));
    // With row 0 current, the next new car, which takes the top row, becomes current and is
    // described too.
    view->slotTableIndexClicked(view->historyModel()->index(0, 0));
    EXPECT_EQ(view->currentRow(), 0);
    EXPECT_TRUE(description.text().contains("Number\t\tA1\n"));

    view->slotProcessLpr(MakeCar(2, "B2", 2000).release());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->selectionModel()->isRowSelected(0, {}) &&
                                             view->historyModel()->rowCount() == 2; },
                                kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return description.text().contains("Number\t\tB2\n"); }, kWaitMs))
        << "the newest car is shown while the top row is current";

    view->slotClearHistory();
    EXPECT_EQ(view->historyModel()->rowCount(), 0);
    // Clearing empties the model and puts the placeholder text back in the description.
    EXPECT_EQ(description.text(), "Description is not available.");
}

TEST_F(ResultViewTest, NumberFromADialogReachesTheHistoryWithoutWaiting)
{
    auto view = makeView();
    addCar(*view, 1, "A123BC", 0, 1000);
    QObject::connect(view.get(), &CResultView::signalNumberAdded,
                     [](const QString&, const QString&, qint64* id) { *id = 42; });
    QDialog dialog;
    dialog.setProperty("number", "A123BC");
    dialog.setProperty("description", "Fleet 3");
    QObject::connect(&dialog, &QDialog::finished, view.get(), &CResultView::slotFromDialogToDatabase);
    dialog.show();
    // done emits finished at once in this thread, so the row is checked right away with no wait.
    dialog.done(0);
    EXPECT_EQ(view->historyModel()->index(0, CHistoryTableModel::kColumnDescription).data().toString(), "Fleet 3");
    EXPECT_EQ(view->historyModel()->index(0, CHistoryTableModel::kColumnEntry).data().toString(), "Allowed");
}

TEST_F(ResultViewTest, FreeSpaceOfTheScreenshotDisk)
{
    auto view = makeView();
    view->setScreenshotSaving(true, dir.path());
    QSignalSpy low(view.get(), &CResultView::signalABitFreeSpaceOnDisk);
    // Asks the real file system; whatever the answer, exactly one signal carries the low flag, and
    // the global mirrors it.
    const bool enough = view->checkFreeDiskSpace();
    ASSERT_EQ(low.count(), 1);
    EXPECT_EQ(low[0][0].toBool(), !enough);
    EXPECT_EQ(g_diskSpaceLow.load(), !enough);
    // Cleared so later tests do not inherit a low-disk state.
    g_diskSpaceLow = false;
}

TEST_F(ResultViewTest, TheDiskWarningComesBelowTheLimitAndEndsAboveIt)
{
    auto view = makeView();
    view->setScreenshotSaving(true, dir.path());
    std::optional<qint64> free;
    QString askedFor;
    view->setFreeSpaceSource([&](const QString& folder) {
        askedFor = folder;
        return free;
    });
    QSignalSpy low(view.get(), &CResultView::signalABitFreeSpaceOnDisk);
    // One byte under kMinFreeBytes is low; exactly kMinFreeBytes is enough.
    const struct {
        std::optional<qint64> free;
        bool flagAfter;
        QList<QVariant> signal;  // empty: none
    } steps[] = {
        {CResultView::kMinFreeBytes - 1, true, {true}},
        // A failed query changes nothing: the last answer stands.
        {std::nullopt, true, {}},
        {CResultView::kMinFreeBytes, false, {false}},
    };
    for (const auto& step : steps) {
        free = step.free;
        low.clear();
        // The result is true when there is enough space or when the query failed, so only the
        // first step returns false.
        EXPECT_EQ(view->checkFreeDiskSpace(), !step.flagAfter || !step.free);
        // The space source is asked about the screenshot folder set above.
        EXPECT_EQ(askedFor, dir.path());
        EXPECT_EQ(g_diskSpaceLow.load(), step.flagAfter);
        EXPECT_EQ(low.isEmpty() ? QList<QVariant>() : low.first(), step.signal);
    }
    g_diskSpaceLow = false;
}

TEST_F(ResultViewTest, ArchiveViewerGetsItsArgumentsUnsplit)
{
    auto view = makeView();
    const QString target = dir.filePath("name with blanks; rm -rf x");
    QAction action;
    // The action's data is the program followed by its arguments; the target's blanks and
    // semicolon stay inside one argument, so exactly that file name appears.
    action.setData(QStringList({"/usr/bin/touch", target}));
    QObject::connect(&action, &QAction::triggered, view.get(), &CResultView::slotExecLineArchive);
    action.trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }, kWaitMs));
}

TEST(ResultViewDatabase, EditingNeedsThePasswordWhenOneIsSet)
{
    QTemporaryDir dir;
    CSettora store(qPrintable(dir.filePath("Marquell.ini")), true);
    QPushButton noPassword;
    // No password: editing is open from the start and the edit button stays disabled.
    CResultView open(&store, {true, QString()}, CResultView::kModeDatabase, nullptr, {});
    open.setEditButton(&noPassword);
    EXPECT_FALSE(noPassword.isEnabled());
    EXPECT_EQ(open.editTriggers(), QAbstractItemView::AllEditTriggers);

    QPushButton edit;
    QPushButton add;
    CResultView guarded(&store, {true, "secret"}, CResultView::kModeDatabase, nullptr, {});
    guarded.setActionButtons(&add, nullptr, nullptr);
    guarded.setEditButton(&edit);
    EXPECT_EQ(guarded.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (const QString& typed : {QStringLiteral("Secret"), QStringLiteral("secret")}) {
        // Answers the password dialog as soon as it opens modally; the queued calls run inside the
        // dialog's own event loop, after it has started.
        CModalWatcher watcher([&typed](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("leOldPassword")->setText(typed);
            if (typed == "secret")
                QMetaObject::invokeMethod(dialog, "slotBtOk", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        edit.click();
        EXPECT_TRUE(watcher.sawModal());
        // Only the right password, compared case-sensitively, leaves the edit button checked.
        EXPECT_EQ(edit.isChecked(), typed == "secret") << qPrintable(typed);
    }
    EXPECT_EQ(guarded.editTriggers(), QAbstractItemView::AllEditTriggers);
    // While editing is on, the add button is disabled.
    EXPECT_FALSE(add.isEnabled());
    edit.click();
    // A second click turns editing off again.
    EXPECT_EQ(guarded.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(ResultViewDatabase, ColumnTitlesAreSetAtALanguageChange)
{
    QTemporaryDir dir;
    CSettora store(qPrintable(dir.filePath("Marquell.ini")), true);
    CResultView cars(&store, {}, CResultView::kModeDatabase, nullptr, {});
    QEvent change(QEvent::LanguageChange);
    // The titles are filled in when the language change event arrives.
    QCoreApplication::sendEvent(&cars, &change);
    EXPECT_EQ(cars.databaseColumnTitles(),
              QStringList({"Record created ...", "Number", "Description", "Entry", "From ...", "To ..."}));
}

TEST(PlatePictureCache, APictureIsFittedOnceForItsCell)
{
    CPlatePictureCache cache(4);
    const QByteArray plate = PlatePictureBmp(Qt::blue);
    EXPECT_EQ(cache.naturalSize(plate), QSize(204, 46));
    // Fitted in another thread, as the history's worker does; the GUI thread then only finds it.
    QImage first;
    // Fitted on another thread; the same call on this thread must return that very image, which
    // the equal cache key shows.
    std::thread([&] { first = cache.fitted(plate, {102, 30}); }).join();
    // Fitting 204 by 46 into 102 by 30 keeps the aspect ratio: width 102 gives height 23, which
    // fits under 30.
    EXPECT_EQ(first.size(), QSize(102, 23));
    EXPECT_EQ(cache.fitted(plate, {102, 30}).cacheKey(), first.cacheKey());
    // A 408 by 46 cell is limited by its height, so the picture stays 204 by 46.
    EXPECT_EQ(cache.fitted(plate, {408, 46}).size(), QSize(204, 46));

    const QImage replaced = cache.fitted(PlatePictureBmp(Qt::red), {102, 30});
    // Other picture bytes for the same cell give a new image, not the blue one cached before.
    EXPECT_NE(replaced.cacheKey(), first.cacheKey());
    EXPECT_EQ(replaced.pixelColor(50, 10), QColor(Qt::red));

    EXPECT_TRUE(cache.naturalSize("BM-not-a-picture").isEmpty());
    EXPECT_TRUE(cache.fitted("BM-not-a-picture", {10, 10}).isNull());
    // Bytes that are not a picture, and a cell of zero width, give an empty size or a null image.
    EXPECT_TRUE(cache.fitted(plate, {0, 10}).isNull());
}

TEST(LineEditDelegate, PlateInputBecomesLatinCapitals)
{
    const struct {
        QString typed;
        QString plate;
    } cases[] = {
        {QString::fromUtf8("а1b-2"), "A1B2"},
        {"a--b", "AB"},
        {QString::fromUtf8("ВОР123 ХК"), "BOP123XK"},
        {QString::fromUtf8("ЖЯ٣7"), "7"},
    };
    // Cyrillic letters that look like Latin ones become those capitals, lower case is raised, and
    // dashes, blanks and other characters are dropped; the last case keeps only the 7.
    for (const auto& c : cases)
        EXPECT_EQ(CLineEditDelegate::normalizedPlateText(c.typed), c.plate) << qPrintable(c.typed);

    CLineEditDelegate delegate;
    QWidget parent;
    auto* editor = qobject_cast<QLineEdit*>(delegate.createEditor(&parent, {}, {}));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // Typed keys pass through the same normalising: x1-b becomes X1B.
    QTest::keyClicks(editor, "x1-b");
    EXPECT_EQ(editor->text(), "X1B");
    editor->setText(QString::fromUtf8("а1b-2"));
    editor->setCursorPosition(3);
    emit editor->textEdited(editor->text());
    EXPECT_EQ(editor->text(), "A1B2");
    // The cursor stays at 3: the one dash dropped lies after it, none before.
    EXPECT_EQ(editor->cursorPosition(), 3);
}

TEST(WidgetHeaderView, WidgetSitsInTheLowerHalfOfItsSection)
{
    QTableView table;
    CWidgetHeaderView header(Qt::Horizontal);
    CHistoryTableModel model;
    table.setModel(&model);
    table.setHorizontalHeader(&header);
    table.resize(1200, 300);
    table.show();
    header.setFixedHeight(40);
    QLineEdit filter;
    header.setSectionWidget(3, &filter);
    // Resizing section 2 shifts section 3, and its widget has to follow.
    header.resizeSection(2, 150);
    EXPECT_EQ(filter.geometry().left(), header.sectionViewportPosition(3) + 1);
    // A 40-pixel header puts the widget's top at 20, in its lower half.
    EXPECT_EQ(filter.geometry().top(), 20);
    EXPECT_EQ(filter.geometry().width(), header.sectionSize(3) - 2);
}

}  // namespace
