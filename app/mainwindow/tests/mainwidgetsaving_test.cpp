// Saving the settings and shutting the main window down.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "channelchange.h"
#include "log.h"
#include "mainwidgetprobe.h"
#include "videochannelconfiguration.h"
#include "videorenderdata.h"

namespace {

// Builds an event that carries only a class value, used to ask the events source whether it
// accepts posts at that moment.
std::unique_ptr<CEvent> NamedEvent()
{
    auto event = std::make_unique<CEvent>();
    event->SetValue(QStringLiteral("class"), QStringLiteral("Test"));
    return event;
}

// Runs probe when the window is enabled again at the end of a save, before the save has ended.
class EnabledAgainWatcher : public QObject {
public:
    // Filters the widget's own events from construction on, so the probe runs inside the
    // EnabledChange that re-enables the window, while the save is still under way.
    EnabledAgainWatcher(CMainWidget& widget, std::function<void()> probe) : m_widget(widget), m_probe(std::move(probe))
    {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a change to enabled counts, and clearing m_probe after the first call keeps later
        // re-enables from running it again.
        if (watched == &m_widget && event->type() == QEvent::EnabledChange && m_widget.isEnabled() && m_probe) {
            m_probe();
            m_probe = nullptr;
        }
        // Never consumes the event, so the widget still handles its own enabled change.
        return false;
    }

private:
    CMainWidget& m_widget;
    std::function<void()> m_probe;
};

// Every enabled state a widget goes through.
class EnabledStates : public QObject {
public:
    // Records only changes made after the watcher exists, each entry being the enabled value after
    // the change.
    explicit EnabledStates(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_widget && event->type() == QEvent::EnabledChange)
            states.push_back(m_widget.isEnabled());
        return false;
    }
    std::vector<bool> states;

private:
    QWidget& m_widget;
};

// The log lines written while action runs.
QString LoggedDuring(const std::function<void()>& action)
{
    QTemporaryDir logFolder;
    const QString logPath = logFolder.filePath(QStringLiteral("during.log"));
    // Redirects the logger to a file in a temporary folder that is removed when this function
    // returns.
    EXPECT_TRUE(Kesto::log::SetLogFile(logPath.toStdString()));
    action();
    // Read before it is closed: without "LogSave" the logger removes the file it closes.
    QFile file(logPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(file.readAll());
    // This must come only after the read, because it closes the file, which the logger may then
    // delete.
    Kesto::log::SetLogFile({});
    return logged;
}

}  // namespace

// Connect on a channel 1 source edit must save, restart that channel and clear its bit, while a
// later zone edit stays pending.
TEST(MainWidgetSaving, ConnectSavesTheSourceRestartsTheChannelAndLeavesOnlyOtherEditsUnsaved)
{
    const SettingsFolder folder;
    auto widget = MakeWindow(folder);
    Ui_CMainWidget& ui = CMainWidgetProbe::ui(*widget);
    auto* page = widget->findChild<CVideoChannelConfiguration*>();
    ASSERT_NE(page, nullptr);
    const QString url = QStringLiteral("rtsp://127.0.0.1:9/connect");
    // Choosing button 1 of the source group and typing a URL marks exactly the channel 1 Source
    // bit, as the next assertion requires.
    page->findChild<QButtonGroup*>(QStringLiteral("groupVideoSource"))->button(1)->click();
    page->findChild<QLineEdit*>(QStringLiteral("RTSPString"))->setText(url);
    ASSERT_EQ(CMainWidgetProbe::changeMask(*widget), ChannelChangeCode(1, ChannelChange::Source));
    ASSERT_FALSE(ui.labelSettingsWereChanged->isHidden());

    EnabledStates saveButton(*ui.btSave);
    const QString logged = LoggedDuring([&] { widget->slotChannelNeedSave(1); });
    // Exactly two changes: the Save button is disabled during the work and enabled again after it.
    EXPECT_EQ(saveButton.states, (std::vector<bool>{false, true}));
    EXPECT_EQ(CMainWidgetProbe::changeMask(*widget), 0u);
    EXPECT_TRUE(ui.labelSettingsWereChanged->isHidden());
    EXPECT_EQ(folder.stored(QStringLiteral("Channel1RTSPurl")), url);
    // A player port other than -1 on the first render data shows the channel came back with a
    // player.
    EXPECT_NE(widget->firstRenderData()->getPlayerPortId(), -1);
    EXPECT_TRUE(logged.contains("Settings channel 1 changed. Player started ...")) << logged.toStdString();

    // A zone edit is not saved by Connect: it stays marked, and the Save keeps the channel running.
    emit page->signalWasChanged(ChannelChangeCode(1, ChannelChange::Zones));
    widget->slotChannelNeedSave(1);
    EXPECT_EQ(CMainWidgetProbe::changeMask(*widget), ChannelChangeCode(1, ChannelChange::Zones));
    EXPECT_FALSE(ui.labelSettingsWereChanged->isHidden());
    EXPECT_NE(widget->firstRenderData()->getPlayerPortId(), -1);
    // The Save runs with only the Zones bit marked, so no createVideoOutputs line in its log means
    // no output rebuild.
    const QString saved = LoggedDuring([&] { widget->slotSaveButtonClicked(); });
    EXPECT_FALSE(saved.contains("createVideoOutputs")) << saved.toStdString();
}

TEST(MainWidgetSaving, OnlyAChangedVideoSourceRebuildsTheOutputs)
{
    // Each case sets the changed bits and says whether the save must replace the frame store.
    struct Case {
        uint32_t changed;
        bool rebuilt;
    };
    // Bit 0 and 4: source of channel 1 and 2; bit 1 zones, bit 2 camera direction.
    const Case cases[] = {{0, false}, {0x2, false}, {0x4, false}, {0x1, true}, {0x10, true}, {0x7, true}};
    const SettingsFolder folder;
    auto widget = MakeWindow(folder);
    Ui_CMainWidget& ui = CMainWidgetProbe::ui(*widget);
    // One window serves all cases, so each case must leave it saved and reopened for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "changed 0x" << std::hex << c.changed);
        // A deleted frame store's address may be handed out again; the guard cannot come back.
        const QPointer<CVideoRenderData> before = widget->firstRenderData();
        ASSERT_FALSE(before.isNull());
        CMainWidgetProbe::markChanged(*widget, c.changed);
        // Fakes the unsaved look so the checks below prove the save itself hides the label and
        // re-enables Save.
        ui.labelSettingsWereChanged->show();
        ui.btSave->setEnabled(false);
        widget->slotSaveButtonClicked();
        // A null guard means the old render data was deleted. For example, 0x7 contains bit 0, so
        // it rebuilds, while 0x2 and 0x4 hold no source bit and keep it.
        EXPECT_EQ(before.isNull(), c.rebuilt);
        EXPECT_EQ(CMainWidgetProbe::changeMask(*widget), 0u);
        EXPECT_TRUE(widget->isEnabled());
        EXPECT_TRUE(ui.btSave->isEnabled());
        EXPECT_TRUE(ui.labelSettingsWereChanged->isHidden());
        // Each save must leave staticFlagTarnUse set again.
        EXPECT_TRUE(staticFlagTarnUse.load());
        // The service's lock was given back: the bracket can be taken again.
        ASSERT_TRUE(widget->stopTarn());
        widget->openTarn();
    }
}

TEST(MainWidgetSaving, TheSaveWritesTheRectangleTimeInOneGo)
{
    const SettingsFolder folder;
    auto widget = MakeWindow(folder);
    // Writes the value straight into the window's settings, with no edit widget involved.
    CMainWidgetProbe::settings(*widget).keepCarNumberRectangle = 11;
    widget->slotSaveButtonClicked();
    // The file holds the value as decimal text, and the in-memory value stays 11 after the save.
    EXPECT_EQ(folder.stored("KeepCarNumberRectangle"), "11");
    EXPECT_EQ(widget->settings().keepCarNumberRectangle, 11u);
}

TEST(MainWidgetSaving, RecognitionAndEventsStayPausedUntilEverythingIsReloaded)
{
    const SettingsFolder folder;
    auto widget = MakeWindow(folder);
    CEventsSource* server = CMainWidgetProbe::eventServer(*widget);
    ASSERT_NE(server, nullptr);
    bool probed = false;
    // These start at the failing value, so only a probe that really ran can make the checks pass.
    bool gateDuringSave = true;
    bool eventTakenDuringSave = true;
    EnabledAgainWatcher watcher(*widget, [&] {
        probed = true;
        // Read at the moment the window is re-enabled, while slotSaveButtonClicked has not yet
        // returned.
        gateDuringSave = staticFlagTarnUse.load();
        eventTakenDuringSave = server->PostEvent(NamedEvent().get());
    });
    // Bit 0 is the channel 1 source, so this save rebuilds the outputs.
    CMainWidgetProbe::markChanged(*widget, 0x1);
    widget->slotSaveButtonClicked();
    ASSERT_TRUE(probed);
    EXPECT_FALSE(gateDuringSave) << "the rebuild of the outputs must not reopen the caller's bracket";
    EXPECT_FALSE(eventTakenDuringSave);
    // Once the save has returned, the flag is set again and a post is accepted.
    EXPECT_TRUE(staticFlagTarnUse.load());
    EXPECT_TRUE(server->PostEvent(NamedEvent().get()));
}

TEST(MainWidgetSaving, ASaveKeepsEventsRefusedWhenTheCommandLineRefusedThem)
{
    const SettingsFolder folder;
    CCommandLineOptions options;
    // With events refused from the command line, a save must not turn them back on.
    options.disableEventsProcess = true;
    auto widget = MakeWindow(folder, options);
    widget->slotSaveButtonClicked();
    EXPECT_FALSE(CMainWidgetProbe::eventServer(*widget)->PostEvent(NamedEvent().get()));
}

TEST(MainWidgetShutdown, EveryStepIsLoggedInOrderWhateverTheConfiguredLevel)
{
    QTemporaryDir logFolder;
    const QString logPath = logFolder.filePath(QStringLiteral("shutdown.log"));
    // Kept so the process-wide level can be restored at the end, because the settings file below
    // changes it.
    const uint64_t levelBefore = Kesto::log::GetLogLevel();
    // The window applies a level of zero from the file during construction, as the next assertion
    // checks.
    const SettingsFolder folder({{"LogLevel", "0x0"}});
    auto widget = MakeWindow(folder);
    ASSERT_EQ(Kesto::log::GetLogLevel(), 0u);
    // Redirected only after construction, so the file holds just the destructor's lines.
    ASSERT_TRUE(Kesto::log::SetLogFile(logPath.toStdString()));
    // Destroying the window runs the shutdown being checked.
    widget.reset();
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // Resets the process-wide logger for later tests, setting LogSave before the empty file name
    // closes the log.
    Kesto::log::SetLogSave(true);
    Kesto::log::SetLogFile({});
    Kesto::log::SetLogLevel(levelBefore);

    // The steps are expected in this order and matched as plain substrings of the log.
    const char* const steps[] = {"Destructor start ...",
                                 "Destructor Player stoping ...",
                                 "Destructor Tarn stopped.",
                                 "Destructor Stoping ProcessTarnResults stopped.",
                                 "Destructor Analitics stopped.",
                                 "Destructor EventSource stopped.",
                                 "Destructor VideoOutputs cleaned.",
                                 "Destructor Renderer removed.",
                                 "Destructor GUI deleted.",
                                 "Destructor Barrier configuration cleaned.",
                                 "Destructor Translator removed.",
                                 "Destructor IDInputUsage removed ...",
                                 "Destructor Configuration deleted.",
                                 "Destructor end."};
    // Each step is searched from the last match. A missing step gives -1 and fails the check, and
    // max keeps from at the last good position so later steps are still checked. For example, with
    // from at 40 and the step absent, at is -1 and fails, and from stays 40.
    qsizetype from = 0;
    for (const char* step : steps) {
        const qsizetype at = log.indexOf(QLatin1String(step), from);
        EXPECT_GE(at, from) << step << " missing or out of order";
        from = std::max(from, at);
    }
    // No "thread error" line may appear anywhere in the shutdown log.
    EXPECT_FALSE(log.contains(QLatin1String("thread error"))) << "the callback thread ends within its wait";
}
