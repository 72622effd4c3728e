// The main window's slots and hot keys on the offscreen platform: what the operator sees and what
// reaches the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "channelchange.h"
#include "dlgchangepassword.h"
#include "frontresultsmodel.h"
#include "globalconfiguration.h"
#include "mainwidgetprobe.h"
#include "lprevent.h"
#include "mainwidget.h"
#include "openvideofile.h"
#include "passwordhash.h"
#include "renderer.h"
#include "renderosd.h"
#include "renderscene.h"
#include "rendervideooutput.h"
#include "settora.h"
#include "videochannelconfiguration.h"

namespace {

// Stands in for the desktop: records what the window asks it to open.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for file, http and https, so QDesktopServices::openUrl
    // records the URL instead of starting a program.
    DesktopRecorder()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unregisters, so no later openUrl reaches a destroyed recorder.
    ~DesktopRecorder() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public slots:
    // Must stay a slot, because setUrlHandler calls it by the name "open", which needs Q_OBJECT.
    void open(const QUrl& url) { urls << url; }
};

// Answers the next modal window (a message box or a dialog) from inside its own event loop.
class ModalResponder : public QObject {
public:
    // The answer runs on the first modal found, inside that modal's own event loop, since the
    // caller stays blocked until the modal closes.
    explicit ModalResponder(std::function<void(QWidget*)> answer) : m_answer(std::move(answer))
    {
        // A zero interval makes the timer fire on every pass of whichever event loop is running,
        // including a modal's nested one.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // This is null until a modal is showing, so the timer keeps polling until then.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped before answering, so one responder handles at most one modal.
                m_timer.stop();
                // Counted before the answer runs, so tests can tell that a modal appeared even if
                // the answer fails.
                ++answered;
                m_answer(modal);
            }
        });
        m_timer.start();
    }
    int answered = 0;

private:
    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
};

// Joins the text of every label in the modal with no separator, for contains checks.
QString TextOfModal(QWidget* modal)
{
    QString text;
    for (const QLabel* label : modal->findChildren<QLabel*>())
        text += label->text();
    return text;
}

class MainWidgetSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Each test gets a fresh settings file in its own temporary folder.
        widget = std::make_unique<CMainWidget>(CCommandLineOptions{}, nullptr, dir.filePath("Marquell.ini"));
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* found = widget->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Collects every COpenVideoFile among the top-level widgets, so tests can count how many exist
    // at once.
    QList<COpenVideoFile*> openVideoFileDialogs() const
    {
        QList<COpenVideoFile*> dialogs;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<COpenVideoFile*>(window))
                dialogs << dialog;
        }
        return dialogs;
    }

    QString storedValue(const QString& key) const
    {
        // Read through the global configuration, so a missing key yields an empty string.
        QString value;
        GetGlobalConfiguration(nullptr, false)->GetValue(key, &value, QString());
        return value;
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainWidget> widget;
};

}  // namespace

// Ctrl+F1 and Alt+Shift+F1 must do nothing: no URL reaches the desktop and no modal appears.
// Shift+F1 alone opens one web address.
TEST_F(MainWidgetSlotsTest, F1AsksForHelpAndShiftF1ForTheWebPageOtherModifiersDoNothing)
{
    DesktopRecorder desktop;
    // Closes any modal so that an unwanted help message cannot block the test; its count must stay
    // zero.
    ModalResponder closer([](QWidget* modal) { modal->close(); });
    QTest::keyClick(widget.get(), Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(widget.get(), Qt::Key_F1, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(desktop.urls.isEmpty());
    EXPECT_EQ(closer.answered, 0);

    QTest::keyClick(widget.get(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(desktop.urls.size(), 1);
    // The prefix covers both http and https.
    EXPECT_TRUE(desktop.urls.front().scheme().startsWith(QLatin1String("http")));
}

TEST_F(MainWidgetSlotsTest, F1OpensTheHelpBesideTheProgramOrTellsItIsUnavailable)
{
    DesktopRecorder desktop;
    QString shown;
    {
        ModalResponder closer([&](QWidget* modal) {
            shown = TextOfModal(modal);
            modal->close();
        });
        QTest::keyClick(widget.get(), Qt::Key_F1);
        // No help file lies beside the program yet, so F1 shows a message instead of opening one.
        EXPECT_EQ(closer.answered, 1);
    }
    EXPECT_TRUE(shown.contains(QLatin1String("Help unavailable"))) << shown.toStdString();
    EXPECT_TRUE(desktop.urls.isEmpty());

    // The only test that places a help file beside the test program, so no other test sees it.
    QFile help(QCoreApplication::applicationDirPath() + QStringLiteral("/Marquell.html"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html><body>Help</body></html>");
    help.close();
    // With the file present, F1 opens it as a local file URL.
    QTest::keyClick(widget.get(), Qt::Key_F1);
    // Removed before the assertions, so a failed check does not leave the file behind for other
    // tests.
    help.remove();
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls.front(), QUrl::fromLocalFile(help.fileName()));
}

TEST_F(MainWidgetSlotsTest, CtrlShiftOOpensTheVideoFileDialogAndASecondPressReplacesIt)
{
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::keyClick(widget.get(), Qt::Key_O);
    EXPECT_TRUE(openVideoFileDialogs().isEmpty()) << "O alone is an ordinary key";

    QTest::keyClick(widget.get(), Qt::Key_O, ctrlShift);
    ASSERT_EQ(openVideoFileDialogs().size(), 1);
    // The QPointer turns null once the dialog is deleted, which is how the second press is shown
    // to replace it.
    QPointer<COpenVideoFile> first = openVideoFileDialogs().front();
    EXPECT_TRUE(first->isVisible());

    QTest::keyClick(widget.get(), Qt::Key_O, ctrlShift);
    EXPECT_TRUE(first.isNull());
    ASSERT_EQ(openVideoFileDialogs().size(), 1);
    QPointer<COpenVideoFile> second = openVideoFileDialogs().front();

    // Cancel closes and deletes it; Ctrl+Shift+O then opens a fresh one.
    second->slotRejected();
    // Runs pending deferred deletions so the rejected dialog is gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    QTest::keyClick(widget.get(), Qt::Key_O, ctrlShift);
    ASSERT_EQ(openVideoFileDialogs().size(), 1);

    // A dialog left open neither keeps the program running nor outlives the window.
    QPointer<COpenVideoFile> leftOpen = openVideoFileDialogs().front();
    EXPECT_FALSE(leftOpen->testAttribute(Qt::WA_QuitOnClose));
    widget.reset();
    EXPECT_TRUE(leftOpen.isNull());
}

TEST_F(MainWidgetSlotsTest, CtrlShiftTAsksForTheOfflineTestRun)
{
    // Counts signalTestSuite, which tells the hot key apart from Ctrl+T alone.
    QSignalSpy testSuite(widget.get(), &CMainWidget::signalTestSuite);
    // Without a test folder on the command line the run asks for one: the question is declined.
    ModalResponder decline([](QWidget* modal) { modal->close(); });
    QTest::keyClick(widget.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(testSuite.count(), 0);
    QTest::keyClick(widget.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(testSuite.count(), 1);
    // Runs pending events so the declined question is counted before checking.
    QCoreApplication::processEvents();
    EXPECT_EQ(decline.answered, 1);
    // Declining the question leaves no test run started.
    EXPECT_FALSE(widget->isTestRunning());
}

TEST_F(MainWidgetSlotsTest, SettingsEditsCountOnlyOnceTheWindowIsBuilt)
{
    auto* changed = child<QLabel>("labelSettingsWereChanged");
    auto* page = widget->findChild<CVideoChannelConfiguration*>();
    ASSERT_TRUE(changed && page);
    // Nothing the start-up did counts as an unsaved edit.
    EXPECT_TRUE(changed->isHidden());

    // The mask is zero as well, because construction marks no channel bit.
    EXPECT_EQ(CMainWidgetProbe::changeMask(*widget), 0u);

    // The page reports codes (one bit per kind of edit and channel), gathered for the save.
    emit page->signalWasChanged(ChannelChangeCode(1, ChannelChange::Zones));
    EXPECT_FALSE(changed->isHidden());
    EXPECT_TRUE(child<QPushButton>("btSave")->isEnabled());
    emit page->signalWasChanged(ChannelChangeCode(1, ChannelChange::Source));
    emit page->signalWasChanged(ChannelChangeCode(2, ChannelChange::CameraDirection));
    // Codes of different channels and kinds pile up by bitwise OR until a save.
    EXPECT_EQ(CMainWidgetProbe::changeMask(*widget), ChannelChangeCode(1, ChannelChange::Zones) |
                                                         ChannelChangeCode(1, ChannelChange::Source) |
                                                         ChannelChangeCode(2, ChannelChange::CameraDirection));
}

TEST_F(MainWidgetSlotsTest, TheNumberOfCarsIsEditedInPlaceAndAReportedCountWaitsForTheConfirmation)
{
    auto* count = child<QSpinBox>("spinBoxFreePlaces");
    auto* button = child<QPushButton>("buttonChangeFreePlaces");
    ASSERT_TRUE(count && button);
    // Read-only at start, so the count follows reports until the button is pressed.
    ASSERT_TRUE(count->isReadOnly());
    emit widget->signalSetFreePlacesCount(12);
    // Processes pending events so that a queued delivery of the count reaches the spin box before
    // the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(count->value(), 12);

    // The first click switches to editing: the box becomes writable, its arrows show, and the
    // button is held down and relabelled as a confirmation.
    button->click();
    EXPECT_FALSE(count->isReadOnly());
    EXPECT_EQ(count->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(button->text(), QStringLiteral("Confirm the number of cars"));
    count->setValue(30);
    // A report that arrives during editing must leave the typed 30 in place.
    emit widget->signalSetFreePlacesCount(13);
    QCoreApplication::processEvents();
    EXPECT_EQ(count->value(), 30) << "a reported count overwrote the typed one";

    // The second click confirms and restores the read-only look, and reports are followed again,
    // as 14 shows.
    button->click();
    EXPECT_TRUE(count->isReadOnly());
    EXPECT_EQ(count->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(button->text(), QStringLiteral("Change the number of cars"));
    emit widget->signalSetFreePlacesCount(14);
    QCoreApplication::processEvents();
    EXPECT_EQ(count->value(), 14);
}

TEST_F(MainWidgetSlotsTest, TheDiskWarningNamesTheScreenshotsVolumeOnce)
{
    auto* warning = child<QLabel>("labelWarning");
    auto* box = child<QWidget>("gbWarning");
    ASSERT_TRUE(warning && box);
    // The check at start has named the volume already; the form's texts bring the marker back.
    CMainWidgetProbe::ui(*widget).retranslateUi(widget.get());
    const QString formText = warning->text();
    ASSERT_TRUE(formText.contains(QLatin1String("%1")));
    // A root not made yet lies on the volume of its nearest existing folder.
    CMainWidgetProbe::settings(*widget).screenshotsRoot = dir.filePath(QStringLiteral("not/made/yet"));
    // The expected volume is the root of the temporary folder, the nearest folder that exists.
    const QString volume = QStorageInfo(dir.path()).rootPath();

    widget->slotNoFreeSpaceLeft(true);
    EXPECT_EQ(warning->text(), formText.arg(volume));
    EXPECT_TRUE(box->isVisibleTo(widget.get()));
    widget->slotNoFreeSpaceLeft(true);
    EXPECT_EQ(warning->text(), formText.arg(volume)) << "a second warning must keep the volume";
    // Passing false hides the warning box.
    widget->slotNoFreeSpaceLeft(false);
    EXPECT_FALSE(box->isVisibleTo(widget.get()));
}

TEST_F(MainWidgetSlotsTest, LiveEventsGoToTheirPanelAndEventsWithoutOneAreFreed)
{
    auto* table = child<QTableView>("tableLPR1");
    ASSERT_TRUE(table && table->model());
    const QAbstractItemModel& panel = *table->model();
    // Panel 1 has no model and 7 is no panel: the leak checker sees whether those are freed.
    for (int selector : {1, 7, 0}) {
        CLprEvent* event = CLprEvent::Create();
        event->channelIndex = selector;
        event->plateText = QStringLiteral("A%1BC").arg(selector);
        widget->slotUpdateLiveAndManageLPREvent(event, false);
    }
    // A null event is accepted too and adds no row, since row 0 still holds panel 0's event
    // afterwards.
    widget->slotUpdateLiveAndManageLPREvent(nullptr, false);
    // Row 0, column 0 of panel 0 shows the plate of the selector 0 event.
    EXPECT_EQ(panel.index(0, 0).data().toString(), QStringLiteral("A0BC"));
    EXPECT_TRUE(panel.index(0, 1).data().toString().isEmpty()) << "only the panel 0 event is shown";
}

TEST_F(MainWidgetSlotsTest, TheIoModuleStatusShowsItsTextBesideAndInTheCorner)
{
    auto* message = child<QLabel>("lbTinyMessage");
    auto* cornerText = child<QLabel>("lbTinyTextStatus");
    ASSERT_TRUE(message && cornerText);
    // Statuses 0 to 3 each have their own text, and 7 and 255 both give the HTTP error text.
    const std::pair<uint, const char*> rows[] = {
        {0, "I/O Module connected"},         {1, "I/O Module disconnected"},
        {2, "I/O Module authentication error"}, {3, "I/O Module parameters error"},
        {7, "I/O Module HTTP error"},       {255, "I/O Module HTTP error"},
    };
    for (const auto& [status, text] : rows) {
        // Each status sets the same text on both labels.
        widget->slotTinyProcess(status);
        EXPECT_EQ(message->text(), QString::fromLatin1(text)) << status;
        EXPECT_EQ(cornerText->text(), QString::fromLatin1(text)) << status;
    }
}

TEST_F(MainWidgetSlotsTest, OnlyAlarmsOfTheIoModuleReportItsStatusAndThroughTheGuiThread)
{
    struct Case {
        const char* eventClass;
        const char* type;
        const char* intFlag;
        int expected;  // -1: no status
    };
    // Class and type match regardless of case, and a non-numeric IntFlag yields status 0. Any
    // other type or class emits nothing.
    const Case cases[] = {
        {"AlarmBoard", "Alarm", "2", 2},
        {"alarmboard", "ALARM", "1", 1},
        {"AlarmBoard", "Alarm", "none", 0},
        {"AlarmBoard", "InputState", "1", -1},
        {"Status", "Alarm", "1", -1},
        {"Status", "DARavedov.LPR", "3", -1},
    };
    auto* message = child<QLabel>("lbTinyMessage");
    QSignalSpy status(widget.get(), &CMainWidget::signalTinyStatusChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eventClass << "/" << c.type << "/" << c.intFlag);
        // Cleared for each case, so the count reflects only this event.
        status.clear();
        CEvent event;
        event.SetValue(QStringLiteral("Class"), QString::fromLatin1(c.eventClass));
        event.SetValue(QStringLiteral("Type"), QString::fromLatin1(c.type));
        event.SetValue(QStringLiteral("DeviceId"), QStringLiteral("3"));
        event.SetValue(QStringLiteral("IntFlag"), QString::fromLatin1(c.intFlag));
        widget->slotEventTinyProcess(&event);
        if (c.expected < 0) {
            EXPECT_EQ(status.count(), 0);
            continue;
        }
        ASSERT_EQ(status.count(), 1);
        // The emitted status is the first signal argument, taken from IntFlag.
        EXPECT_EQ(status.front().front().toUInt(), uint(c.expected));
    }
    // The label follows only once the GUI thread runs the queued status.
    message->clear();
    CEvent alarm;
    alarm.SetValue(QStringLiteral("Class"), QStringLiteral("AlarmBoard"));
    alarm.SetValue(QStringLiteral("Type"), QStringLiteral("Alarm"));
    alarm.SetValue(QStringLiteral("IntFlag"), QStringLiteral("3"));
    widget->slotEventTinyProcess(&alarm);
    EXPECT_TRUE(message->text().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(message->text(), QStringLiteral("I/O Module parameters error"));
}

namespace {

// The three texts typed into the old, new and confirmation fields of the password dialog.
struct TypedPasswords {
    QString oldPassword;
    QString newPassword;
    QString confirmation;
};

// Fills the password dialog and accepts it directly, so the window's own check of the confirmation
// is what decides (the dialog's OK stays disabled on a mismatch).
std::function<void(QWidget*)> Accepting(const TypedPasswords& typed)
{
    // Captures by value, because the TypedPasswords passed in is a temporary that is gone before
    // the modal opens.
    return [typed](QWidget* modal) {
        auto* dialog = qobject_cast<CDlgChangePassword*>(modal);
        // A failed ASSERT here returns from the lambda only.
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("leOldPassword"))->setText(typed.oldPassword);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit1"))->setText(typed.newPassword);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit2"))->setText(typed.confirmation);
        dialog->accept();
    };
}

}  // namespace

TEST_F(MainWidgetSlotsTest, ANewDatabasePasswordIsStoredHashedAndAMismatchKeepsTheOldOne)
{
    auto* edit = child<QPushButton>("btDbEdit");
    ASSERT_NE(edit, nullptr);
    QSignalSpy disableEdit(widget.get(), &CMainWidget::signalDisableEditDatabase);
    {
        // An empty old password is accepted while no password is set yet.
        ModalResponder answer(Accepting({{}, QStringLiteral("Gate-42"), QStringLiteral("Gate-42")}));
        widget->slotChangePassword();
        ASSERT_EQ(answer.answered, 1);
    }
    const QString stored = storedValue(QStringLiteral("DatabaseEditPassword"));
    // Stored as a hash: it is recognised as one, does not contain the plain text, and still
    // matches it.
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QLatin1String("Gate-42")));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Gate-42"), stored));
    EXPECT_EQ(widget->settings().databaseEditPassword, stored);
    EXPECT_TRUE(edit->isEnabled());
    // A successful change emits signalDisableEditDatabase once with false and keeps the edit
    // button enabled.
    ASSERT_EQ(disableEdit.count(), 1);
    EXPECT_FALSE(disableEdit.front().front().toBool());

    {
        // The confirmation differs only in letter case, which counts as a mismatch, so the stored
        // hash and the settings keep Gate-42.
        ModalResponder answer(
            Accepting({QStringLiteral("Gate-42"), QStringLiteral("Barrier-7"), QStringLiteral("barrier-7")}));
        widget->slotChangePassword();
    }
    EXPECT_EQ(storedValue(QStringLiteral("DatabaseEditPassword")), stored);
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Gate-42"), widget->settings().databaseEditPassword));

    {
        // Rejecting the dialog also leaves the stored hash as it was.
        ModalResponder cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        widget->slotChangePassword();
        ASSERT_EQ(cancel.answered, 1);
    }
    EXPECT_EQ(storedValue(QStringLiteral("DatabaseEditPassword")), stored);
    // One more emission came across the mismatch and the cancel together.
    EXPECT_EQ(disableEdit.count(), 2);
}

TEST_F(MainWidgetSlotsTest, AChangedPasswordGuardsTheCarsDatabaseAtOnceAndATabChangeEndsEditing)
{
    // The old window goes first, so the new one reads the protection flag during its construction.
    widget.reset();
    {
        CSettora store(dir.filePath("Marquell.ini").toLocal8Bit().constData(), true);
        // StartUpdate and FinishUpdate bracket the write to the file.
        store.StartUpdate();
        store.SetValue(QStringLiteral("DatabaseEditProtection"), true);
        store.FinishUpdate();
    }
    widget = std::make_unique<CMainWidget>(CCommandLineOptions{}, nullptr, dir.filePath("Marquell.ini"));
    auto* edit = child<QPushButton>("btDbEdit");
    auto* tabs = child<QTabWidget>("tabWidget");
    ASSERT_TRUE(edit && tabs);
    EXPECT_FALSE(edit->isEnabled()) << "no password is set yet";
    {
        ModalResponder answer(Accepting({{}, QStringLiteral("Gate-42"), QStringLiteral("Gate-42")}));
        widget->slotChangePassword();
    }
    // Setting the password enables the button at once, without building a new window.
    ASSERT_TRUE(edit->isEnabled());
    {
        ModalResponder login([](QWidget* modal) {
            auto* dialog = qobject_cast<CDlgChangePassword*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("leOldPassword"))->setText(QStringLiteral("Gate-42"));
            // slotBtOk is called directly, with only the old-password field filled in.
            dialog->slotBtOk();
        });
        edit->click();
        EXPECT_EQ(login.answered, 1) << "the cars view did not ask for the new password";
    }
    EXPECT_TRUE(edit->isChecked());
    // Switching to the other tab must uncheck edit.
    tabs->setCurrentIndex(tabs->currentIndex() == 0 ? 1 : 0);
    EXPECT_FALSE(edit->isChecked());
}

TEST_F(MainWidgetSlotsTest, TheChannelStateDrivesTheNoVideoTextOfTheFirstTile)
{
    auto* renderer = widget->findChild<CRenderer*>();
    ASSERT_NE(renderer, nullptr);
    const CRenderOSD* noVideo = nullptr;
    // Walks every scene item and, in each video tile, every OSD, keeping the last one of type
    // OSDTypeNoVideo.
    for (QGraphicsItem* item : renderer->getScene()->items()) {
        if (auto* tile = dynamic_cast<CRenderVideoOutput*>(item)) {
            for (const auto& osd : tile->osds()) {
                if (osd->getType() == OSDTypeNoVideo)
                    noVideo = osd.get();
            }
        }
    }
    ASSERT_NE(noVideo, nullptr);
    // No source plays on the tile here, so every state first shows the text; the state's row decides.
    const std::pair<int, bool> rows[] = {{0x0, false}, {0x4, true}, {0x9, false}, {0x2, false}, {0x4004, true}};
    for (const auto& [state, shown] : rows) {
        // Every row drives channel 0, and only the text's enabled state is compared.
        widget->slotChannelStateChanged(0, state);
        EXPECT_EQ(noVideo->isEnable(), shown) << "state 0x" << std::hex << state;
    }
}

TEST_F(MainWidgetSlotsTest, TheLivePanelsColumnsShareItsGroupBoxAfterAResize)
{
    auto* table = child<QTableView>("tableLPR1");
    auto* box = child<QWidget>("groupBoxTarn1");
    ASSERT_TRUE(table && box);
    // Two sizes are used, so the column widths are checked after a resize and not only once.
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)}) {
        widget->showNormal();
        widget->resize(size);
        QCoreApplication::processEvents();
        // Ten pixels are taken off the box width and the rest is split four ways. For example, a
        // width of 810 gives (810 - 10) / 4 = 200 per column.
        const int quarter = (box->width() - 10) / 4;
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(table->columnWidth(column), quarter) << size.width() << " column " << column;
    }
}

TEST_F(MainWidgetSlotsTest, TheScreenshotsFolderIsHandedToTheDesktop)
{
    DesktopRecorder desktop;
    // One URL must reach the desktop: the configured screenshots root as a local file URL.
    widget->slotOpenScreenshotsFolder();
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls.front(), QUrl::fromLocalFile(widget->settings().screenshotsRoot));
}

#include "mainwidgetslots_test.moc"
