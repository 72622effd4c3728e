// Start-up of the main window on settings files of the test's own (offscreen, software drawing).
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QStorageInfo>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QFileInfo>

#include "log.h"
#include "mainwidgetprobe.h"
#include "modalboxwatcher.h"
#include "renderer.h"
#include "toprightcorner.h"

namespace {

// Collects each page's objectName in tab order, so a whole tab set can be compared as one list; a
// QTabWidget with no pages gives an empty list.
QStringList TabNames(const QTabWidget& tabs)
{
    QStringList names;
    for (int i = 0; i < tabs.count(); ++i)
        names << tabs.widget(i)->objectName();
    return names;
}

// The caller owns the event, which carries a single "class" property set to "Test" and serves only
// as something to post to the events server.
std::unique_ptr<CEvent> NamedEvent()
{
    auto event = std::make_unique<CEvent>();
    event->SetValue(QStringLiteral("class"), QStringLiteral("Test"));
    return event;
}

// Twenty seconds, the most any QTest::qWaitFor below gives background work before the check fails.
constexpr int kWaitMs = 20000;

// A home folder of the test's own, so that the screenshots' folder (in its documents) is too.
class HomeFolder {
public:
    // m_dir is declared first and so is constructed before m_homeBefore, so the temporary folder
    // exists before HOME is saved and pointed at it; from then on, anything that looks up the
    // user's home during the test resolves inside that folder.
    HomeFolder() : m_homeBefore(qgetenv("HOME")) { qputenv("HOME", m_dir.path().toLocal8Bit()); }
    // Members are destroyed after this body runs, so the temporary folder is removed only after
    // the pool has gone idle and HOME has been restored.
    ~HomeFolder()
    {
        // A cleaner still at work must not find its folder gone.
        QThreadPool::globalInstance()->waitForDone();
        qputenv("HOME", m_homeBefore);
    }
    QString path() const { return m_dir.path(); }
    // For example, screenshots("2000.01/01") gives <home>/Documents/Marquell/2000.01/01; with the
    // empty default it gives the root with a trailing slash.
    QString screenshots(const QString& sub = {}) const { return m_dir.filePath(QStringLiteral("Documents/Marquell/") + sub); }

private:
    QTemporaryDir m_dir;
    const QByteArray m_homeBefore;
};

// Only the widget's direct children are searched, by objectName; nullptr comes back when none
// matches, which callers assert against.
QTimer* NamedTimer(CMainWidget& widget, const char* name)
{
    return widget.findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

}  // namespace

// The window is built and destroyed at once, and only then is the file read, so the defaults are
// checked as they stand on disk.
TEST(MainWidgetStartup, AFreshSettingsFileGetsEveryDefaultWritten)
{
    const SettingsFolder folder;
    MakeWindow(folder).reset();
    // Each pair is a key and its stored text; DatabaseEditPassword is expected to be an empty
    // string, and LogLevel is expected in lower-case hex.
    const std::pair<const char*, const char*> expected[] = {
        {"DisableScreenshotNumberOutline", "0"}, {"App.DoNotShowErrors", "0"},
        {"NetServer_AttachScreenshotsToEvents", "0"}, {"NetServer_AttachedScreenshotsQuality", "50"},
        {"Language2Chars", "en"}, {"LogLevel", "0xff"}, {"LogSave", "0"}, {"DatabaseEditProtection", "0"},
        {"DatabaseEditPassword", ""}, {"KeepCarNumberRectangle", "2"}, {"UseOpenGL", "1"},
        {"EventsServerUse", "0"}, {"EventsServerListenPort", "7700"}, {"EventsServerWaitRequestPacket", "1"},
        {"DOD3_lpr_location", "0"}};
    // The key is streamed into the failure message so that a mismatch names the setting.
    for (const auto& [key, text] : expected)
        EXPECT_EQ(folder.stored(key), text) << key;
}

// When the settings path is a folder or a link to itself, start-up shows exactly one warning
// naming the file and the system's reason, and nothing is written over the path.
TEST(MainWidgetStartup, AnUnreadableSettingsFileIsNamedInAWarningAndLeftAlone)
{
    struct Case {
        const char* what;
        // A plain function pointer, which the capture-less lambdas below convert to; it returns
        // whether the obstacle could be created.
        bool (*putInPlace)(const QString& file);
        const char* reason;
    };
    // The reason texts are the C library's own error messages for these two conditions.
    const Case cases[] = {
        {"a folder", [](const QString& file) { return QDir().mkdir(file); }, "Is a directory"},
        {"a link to itself", [](const QString& file) { return QFile::link(file, file); },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsFolder folder;
        ASSERT_TRUE(c.putInPlace(folder.file()));
        // The closer lives across the whole life of the window, so every box raised while the
        // window is built and destroyed is recorded in texts().
        const CMessageBoxCloser closer;
        MakeWindow(folder).reset();
        const QStringList& boxes = closer.texts();
        // A second warning about the same file would fail here.
        ASSERT_EQ(boxes.size(), 1);
        // startsWith lets the message go on after the reason.
        EXPECT_TRUE(boxes.front().startsWith("The settings file " + folder.file() + " cannot be read: " + c.reason))
            << boxes.front().toStdString();
        const QFileInfo after(folder.file());
        // The obstacle is still in place after the run; the path never turned into a regular
        // settings file.
        EXPECT_TRUE(after.isDir() || after.isSymLink());
        EXPECT_FALSE(after.isFile());
    }
}

TEST(MainWidgetStartup, StoredValuesAreNormalisedAndWrittenBack)
{
    struct Case {
        const char* key;
        const char* stored;
        const char* writtenBack;
    };
    // Traced: quality 0 and 101 go back to 50, while 1 and 100 are kept; LogLevel 31 and 0X1F both
    // become 0x1f; a blank language becomes "en", but "RU" keeps its case; DOD3_lpr_location keeps
    // 1, while 2 and -1 become 0.
    const Case cases[] = {
        {"NetServer_AttachedScreenshotsQuality", "0", "50"},
        {"NetServer_AttachedScreenshotsQuality", "101", "50"},
        {"NetServer_AttachedScreenshotsQuality", "100", "100"},
        {"NetServer_AttachedScreenshotsQuality", "1", "1"},
        {"LogLevel", "0x1F", "0x1f"},
        {"LogLevel", "31", "0x1f"},
        {"LogLevel", "0X1F", "0x1f"},
        // A typo is kept for the user to see, never read as "log nothing".
        {"LogLevel", "0xZZ", "0xZZ"},
        {"Language2Chars", "   ", "en"},
        {"Language2Chars", "RU", "RU"},
        {"DOD3_lpr_location", "1", "1"},
        {"DOD3_lpr_location", "2", "0"},
        {"DOD3_lpr_location", "-1", "0"},
        {"KeepCarNumberRectangle", "7", "7"},
    };
    for (const Case& c : cases) {
        // The stored text is quoted so that a blank value stays visible in the trace.
        SCOPED_TRACE(testing::Message() << c.key << " = '" << c.stored << "'");
        // The folder holds only this one key, so every other setting takes its default.
        const SettingsFolder folder({{c.key, c.stored}});
        MakeWindow(folder).reset();
        EXPECT_EQ(folder.stored(c.key), c.writtenBack);
    }
}

TEST(MainWidgetStartup, SettingsRecordHoldsWhatTheKeysSay)
{
    struct Case {
        SettingsLines lines;
        uint64_t logLevel;
        int plateCountry;
        unsigned keepRectangle;
        unsigned quality;
    };
    // Traced: "pl" and an absent country both give 0x422; LogLevel "0x0" gives 0; "0xZZ" and an
    // absent level give 0xFF in the record; quality 101 gives 50; a rectangle value of 9 is kept.
    const Case cases[] = {
        {{{"CarNumberCountry", "RU"}, {"LogLevel", "0x1F"}}, 0x1F, 0x419, 2, 50},
        {{{"CarNumberCountry", "pl"}, {"LogLevel", "0x0"}}, 0, 0x422, 2, 50},
        {{{"KeepCarNumberRectangle", "9"}, {"NetServer_AttachedScreenshotsQuality", "101"}}, 0xFF, 0x422, 9, 50},
        {{{"NetServer_AttachedScreenshotsQuality", "75"}, {"LogLevel", "0xZZ"}}, 0xFF, 0x422, 2, 75},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the trace gives the case's index, found from its distance
        // into the array.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const SettingsFolder folder(c.lines);
        auto widget = MakeWindow(folder);
        const CMainSettings& settings = widget->settings();
        EXPECT_EQ(settings.logLevel, c.logLevel);
        EXPECT_EQ(Kesto::log::GetLogLevel(), c.logLevel) << "the level is applied at the end of start-up";
        EXPECT_EQ(settings.plateCountryLcid, c.plateCountry);
        EXPECT_EQ(settings.keepCarNumberRectangle, c.keepRectangle);
        EXPECT_EQ(settings.attachedScreenshotsQuality, c.quality);
        EXPECT_TRUE(settings.screenshotsEnabled);
        // Only the last path component is checked, because the parent folder depends on HOME.
        EXPECT_TRUE(settings.screenshotsRoot.endsWith(QLatin1String("/Marquell")));
        EXPECT_EQ(settings.screenshotKeepDays, 365);
    }
}

TEST(MainWidgetStartup, TheFormKeepsOnlyTheTabsOfThisConfiguration)
{
    const SettingsFolder folder;
    auto widget = MakeWindow(folder);
    Ui_CMainWidget& ui = CMainWidgetProbe::ui(*widget);
    // The order of the tabs counts, since whole lists are compared.
    EXPECT_EQ(TabNames(*ui.tabWidget), QStringList({"tabPKP", "tabResults", "tabLists", "tabReports", "tabSettings"}));
    EXPECT_EQ(TabNames(*ui.tabLevelSettings),
              QStringList({"tabVideoChannel1", "tabVideoChannel2", "tabBarrier1", "tabBarrier2", "tabIntegration"}));
    EXPECT_EQ(ui.tabWidget->currentIndex(), 0);
    EXPECT_FALSE(ui.tabIntegration->isEnabled());
    EXPECT_TRUE(ui.labelSettingsWereChanged->isHidden());
    EXPECT_TRUE(ui.groupBoxTarn2->isHidden());
    EXPECT_TRUE(ui.btDbEdit->isHidden()) << "no edit protection configured";
    // isVisibleTo checks visibility relative to the window, whether or not the window itself is on
    // screen.
    EXPECT_TRUE(ui.groupBoxParking->isVisibleTo(widget.get()));
    EXPECT_FALSE(ui.btImportFromExcel->isEnabled());
    // The renderer must be the first item of renderLayout.
    EXPECT_EQ(ui.renderLayout->itemAt(0)->widget(), CMainWidgetProbe::renderer(*widget));
    EXPECT_NE(qobject_cast<CTopRightCorner*>(ui.tabWidget->cornerWidget(Qt::TopRightCorner)), nullptr);
    CResultView* history = CMainWidgetProbe::historyView(*widget);
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(ui.tabResults->isAncestorOf(history));
    EXPECT_EQ(history->mode(), CResultView::kModeHistory);
    // Exactly one CResultView lives under the lists tab, apart from the history view.
    EXPECT_EQ(ui.tabLists->findChildren<CResultView*>().size(), 1);
}

// g_mainWidget stays null while the constructor runs, points at the window once it returns, and is
// null again after destruction.
TEST(MainWidgetStartup, FrameAndResultThreadsFindTheWindowOnlyWhenItIsComplete)
{
    const SettingsFolder folder;
    bool seenDuringConstruction = false;
    // A non-null sentinel, so that a timer that never ran cannot be mistaken for a read of null.
    CMainWidget* published = reinterpret_cast<CMainWidget*>(1);
    // Runs inside the constructor, at its first look at pending events.
    QTimer::singleShot(0, [&] {
        seenDuringConstruction = true;
        published = g_mainWidget.load();
    });
    auto widget = MakeWindow(folder);
    ASSERT_TRUE(seenDuringConstruction);
    // Null here means the pointer had not been published while the constructor was still handling
    // events.
    EXPECT_EQ(published, nullptr);
    EXPECT_EQ(g_mainWidget.load(), widget.get());
    widget.reset();
    EXPECT_EQ(g_mainWidget.load(), nullptr);
}

// Without testLPR no run starts; with it, a run of the empty folder ends with the value 0 and
// writes its report file.
TEST(MainWidgetStartup, TheOfflineTestRunsOnlyWhenAskedFor)
{
    const SettingsFolder folder;
    QTemporaryDir pictures;
    {
        auto widget = MakeWindow(folder);
        QSignalSpy ended(widget.get(), &CMainWidget::signalTestRunEnded);
        // Gives any queued start of a run its chance to happen before checking that none did.
        QCoreApplication::processEvents();
        EXPECT_FALSE(CMainWidgetProbe::hasTestRun(*widget));
        EXPECT_EQ(ended.count(), 0);
    }
    // The first window is destroyed at the closing brace, before this second one is made on the
    // same settings.
    CCommandLineOptions options;
    options.testLPR = true;
    options.testDirectory = pictures.path();
    options.outputFile = pictures.filePath(QStringLiteral("report.csv"));
    auto widget = MakeWindow(folder, options);
    QSignalSpy ended(widget.get(), &CMainWidget::signalTestRunEnded);
    ASSERT_TRUE(ended.wait()) << "the run of an empty folder ends at once";
    // The first argument of the first emission.
    EXPECT_EQ(ended.front().front().toInt(), 0);
    EXPECT_TRUE(QFileInfo::exists(options.outputFile));
}

// The server runs either way; the flag decides only whether PostEvent accepts an event.
TEST(MainWidgetStartup, TheCommandLineCanRefuseEventsFromTheStart)
{
    const SettingsFolder folder;
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(testing::Message() << "disableEventsProcess " << refuse);
        CCommandLineOptions options;
        options.disableEventsProcess = refuse;
        auto widget = MakeWindow(folder, options);
        CEventsSource* server = CMainWidgetProbe::eventServer(*widget);
        ASSERT_NE(server, nullptr);
        EXPECT_TRUE(server->isRunning());
        // The temporary event lives until the end of the full expression, so it outlives the
        // PostEvent call.
        EXPECT_EQ(server->PostEvent(NamedEvent().get()), !refuse);
    }
}

TEST(MainWidgetStartup, TheReportPeriodReachesBackTheConfiguredHoursAndNeverIntoTheFuture)
{
    struct Case {
        const char* hours;
        qint64 expectedSeconds;
    };
    // The largest count of hours whose seconds still fit the report's signed 32-bit period.
    const Case cases[] = {{"3", 3 * 3600}, {"4294967295", 596523LL * 3600}, {"600000", 596523LL * 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ReportDefaultSubHours " << c.hours);
        const SettingsFolder folder({{"ReportDefaultSubHours", c.hours}});
        auto widget = MakeWindow(folder);
        CReportV2* report = CMainWidgetProbe::reportPage(*widget);
        ASSERT_NE(report, nullptr);
        const auto* from = report->findChild<QDateTimeEdit*>(QStringLiteral("dtFrom"));
        const auto* to = report->findChild<QDateTimeEdit*>(QStringLiteral("dtTo"));
        ASSERT_TRUE(from && to);
        // The period's start is held by the edit's earliest date when it reaches back further.
        const QDateTime expectedFrom = std::max(from->minimumDateTime(), to->dateTime().addSecs(-c.expectedSeconds));
        // The start of the period must never lie after its end.
        EXPECT_LE(from->dateTime(), to->dateTime());
        // The two ends are read from the clock one after the other.
        EXPECT_LE(std::abs(from->dateTime().secsTo(expectedFrom)), 60);
    }
}

TEST(MainWidgetStartup, OldScreenshotsAreRemovedAtStartAndThenDaily)
{
    const HomeFolder home;
    // One folder for a long-past date and one for today, both in the yyyy.MM/dd layout.
    ASSERT_TRUE(QDir().mkpath(home.screenshots(QStringLiteral("2000.01/01"))));
    ASSERT_TRUE(QDir().mkpath(home.screenshots(QDate::currentDate().toString("yyyy.MM/dd"))));
    const SettingsFolder folder;
    auto widget = MakeWindow(folder);
    // cleanPath strips the trailing slash that screenshots() leaves when called with no
    // sub-folder.
    ASSERT_EQ(widget->settings().screenshotsRoot, QDir::cleanPath(home.screenshots()));
    // The cleaning runs in the background, so this polls; the whole month folder 2000.01 is
    // expected to go, not just the day.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(home.screenshots(QStringLiteral("2000.01"))); },
                                kWaitMs));

    QTimer* daily = NamedTimer(*widget, "screenshotsCleanerTimer");
    ASSERT_TRUE(daily);
    EXPECT_TRUE(daily->isActive());
    EXPECT_EQ(daily->intervalAsDuration(), std::chrono::hours(24));
    ASSERT_TRUE(QDir().mkpath(home.screenshots(QStringLiteral("2001.02/03"))));
    // start(1) also sets the interval to 1 ms, so the cleaner fires right away and keeps firing
    // for the rest of the test.
    daily->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(home.screenshots(QStringLiteral("2001.02"))); },
                                kWaitMs));
    // Today's folder survives both cleanings.
    EXPECT_TRUE(QFileInfo::exists(home.screenshots(QDate::currentDate().toString("yyyy.MM/dd"))));
}

TEST(MainWidgetStartup, TheScreenshotDiskIsCheckedAtStartAndEveryMinute)
{
    const HomeFolder home;
    // The check at start-up reads the real free space, so the test is skipped when the real disk
    // has less than twice the threshold.
    if (QStorageInfo(home.path()).bytesAvailable() < 2 * CResultView::kMinFreeBytes)
        GTEST_SKIP() << "the test's own disk is nearly full";
    // A warning left from before: the check at start ends it on a disk with room.
    g_diskSpaceLow = true;
    const SettingsFolder folder;
    auto widget = MakeWindow(folder);
    EXPECT_FALSE(g_diskSpaceLow.load());

    QTimer* check = NamedTimer(*widget, "screenshotsDiskTimer");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isActive());
    EXPECT_EQ(check->intervalAsDuration(), std::chrono::minutes(1));
    // One byte below the threshold.
    qint64 free = CResultView::kMinFreeBytes - 1;
    // free is captured by reference, so later changes to it reach the next check without replacing
    // the source.
    CMainWidgetProbe::historyView(*widget)->setFreeSpaceSource([&free](const QString&) { return free; });
    const QWidget* warning = CMainWidgetProbe::ui(*widget).gbWarning;
    check->start(1);
    // The flag and the warning box must both follow the low reading.
    EXPECT_TRUE(QTest::qWaitFor([&] { return g_diskSpaceLow.load() && warning->isVisibleTo(widget.get()); }, kWaitMs));
    free = 2 * CResultView::kMinFreeBytes;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !g_diskSpaceLow.load() && !warning->isVisibleTo(widget.get()); }, kWaitMs));
    // The flag is a process-wide global, so it is reset to keep later tests from starting with it
    // set.
    g_diskSpaceLow = false;
}

TEST(MainWidgetStartupDeathTest, AnUnattendedRunTellsWhyTheSettingsFolderCannotBeMade)
{
    // The threadsafe style re-runs the test binary for the child process, which avoids forking a
    // process that already has threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    // A plain file where the settings folder should be.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The settings folder would be "blocker", which already exists as a regular file, so the
    // folder cannot be created.
    const QString settingsFile = dir.filePath(QStringLiteral("blocker/Marquell.ini"));
    CCommandLineOptions options;
    options.exitAfterTest = true;
    // With exitAfterTest the constructor ends the process with code 255, and its error output must
    // match this pattern naming the blocked folder.
    EXPECT_EXIT(CMainWidget(options, nullptr, settingsFile), testing::ExitedWithCode(255),
                "Can not create folder .*blocker!");
}
