#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "historyfixture.h"
#include "historytablemodel.h"
#include "lineeditdelegate.h"
#include "mediasourcedescriptor.h"
#include "modalboxwatcher.h"
#include "resultview.h"
#include "screenshotdrawer.h"
#include "settora.h"
#include "widgetheaderview.h"

namespace {

constexpr int kWaitMs = 20000;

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
    static QStringList plates(const CResultView& view)
    {
        QStringList texts;
        for (int row = 0; row < view.historyModel()->rowCount(); ++row)
            texts << view.historyModel()->index(row, CHistoryTableModel::kColumnNumber).data().toString();
        return texts;
    }

    QTemporaryDir dir;
    CSettora store{qPrintable(dir.filePath("Marquell.ini")), true};
    CScreenShotDrawer drawer;
    QLabel description;
};

TEST_F(ResultViewTest, SavedColumnWidthsWithAnEmptyPart)
{
    const int untouched = makeView()->columnWidth(5);
    store.SetValue("HistoryColumns", QStringLiteral("80;;40"));
    auto view = makeView();
    EXPECT_EQ(view->columnWidth(0), 80);
    EXPECT_EQ(view->columnWidth(1), 0);
    EXPECT_EQ(view->columnWidth(2), 40);
    EXPECT_EQ(view->columnWidth(5), untouched);

    view->setColumnWidth(3, 77);
    view->slotSaveColumnsWidths();
    QString saved;
    store.GetValue("HistoryColumns", &saved, QString());
    EXPECT_TRUE(saved.startsWith(QStringLiteral("80;0;40;77;"))) << qPrintable(saved);
}

TEST_F(ResultViewTest, BarrierValuesAndTheSourceOfChannelZero)
{
    store.SetValue("Barrier1OutHowOpen", 3u);
    auto view = makeView();
    view->loadBarrierSettings(&store);
    EXPECT_EQ(view->barrierSettings().inHowOpen, 0u);
    EXPECT_EQ(view->barrierSettings().outHowOpen, 3u);

    CMediaSourceDescriptor source;
    source.address = "10.0.0.5";
    view->setMediaSource(1, &source);
    EXPECT_EQ(view->mediaSource(), nullptr);
    view->setMediaSource(0, &source);
    ASSERT_NE(view->mediaSource(), nullptr);
    EXPECT_EQ(view->mediaSource()->address, "10.0.0.5");
}

TEST_F(ResultViewTest, SelectingTheTopRowRestoresNewestFirst)
{
    auto view = makeView();
    addCar(*view, 1, "OLD", 1, 1000);
    addCar(*view, 2, "NEW", 0, 3000);
    addCar(*view, 3, "MID", 0, 2000);
    view->sortByColumn(CHistoryTableModel::kColumnChannel, Qt::DescendingOrder);
    EXPECT_EQ(plates(*view).first(), "OLD");

    view->slotTableIndexClicked(view->historyModel()->index(0, 0));

    EXPECT_EQ(plates(*view), QStringList({"NEW", "MID", "OLD"}));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), CHistoryTableModel::kColumnTime);
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ResultViewTest, AnUnsortableHeaderSortsByTimeDescending)
{
    auto view = makeView();
    addCar(*view, 1, "OLD", 0, 1000);
    addCar(*view, 2, "NEW", 1, 3000);
    view->sortByColumn(CHistoryTableModel::kColumnChannel, Qt::AscendingOrder);
    EXPECT_EQ(plates(*view), QStringList({"OLD", "NEW"}));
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
    dialog.done(0);
    EXPECT_EQ(view->historyModel()->index(0, CHistoryTableModel::kColumnDescription).data().toString(), "Fleet 3");
    EXPECT_EQ(view->historyModel()->index(0, CHistoryTableModel::kColumnEntry).data().toString(), "Allowed");
}

TEST_F(ResultViewTest, FreeSpaceOfTheScreenshotDisk)
{
    auto view = makeView();
    view->setScreenshotSaving(true, dir.path());
    QSignalSpy low(view.get(), &CResultView::signalABitFreeSpaceOnDisk);
    const bool enough = view->checkFreeDiskSpace();
    ASSERT_EQ(low.count(), 1);
    EXPECT_EQ(low[0][0].toBool(), !enough);
    EXPECT_EQ(g_diskSpaceLow.load(), !enough);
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
        EXPECT_EQ(view->checkFreeDiskSpace(), !step.flagAfter || !step.free);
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
        CModalWatcher watcher([&typed](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("leOldPassword")->setText(typed);
            if (typed == "secret")
                QMetaObject::invokeMethod(dialog, "slotBtOk", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        edit.click();
        EXPECT_TRUE(watcher.sawModal());
        EXPECT_EQ(edit.isChecked(), typed == "secret") << qPrintable(typed);
    }
    EXPECT_EQ(guarded.editTriggers(), QAbstractItemView::AllEditTriggers);
    EXPECT_FALSE(add.isEnabled());
    edit.click();
    EXPECT_EQ(guarded.editTriggers(), QAbstractItemView::NoEditTriggers);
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
    for (const auto& c : cases)
        EXPECT_EQ(CLineEditDelegate::normalizedPlateText(c.typed), c.plate) << qPrintable(c.typed);

    CLineEditDelegate delegate;
    QWidget parent;
    auto* editor = qobject_cast<QLineEdit*>(delegate.createEditor(&parent, {}, {}));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "x1-b");
    EXPECT_EQ(editor->text(), "X1B");
    editor->setText(QString::fromUtf8("а1b-2"));
    editor->setCursorPosition(3);
    emit editor->textEdited(editor->text());
    EXPECT_EQ(editor->text(), "A1B2");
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
    header.resizeSection(2, 150);
    EXPECT_EQ(filter.geometry().left(), header.sectionViewportPosition(3) + 1);
    EXPECT_EQ(filter.geometry().top(), 20);
    EXPECT_EQ(filter.geometry().width(), header.sectionSize(3) - 2);
}

}  // namespace
