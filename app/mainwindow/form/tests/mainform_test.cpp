// The main form: the widgets and layouts other parts of the program address by name.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLayout>
#include <QTabWidget>
#include <QWidget>

#include "ui_mainwidget.h"

namespace {

// A widget's object name paired with a class it must inherit. inherits() also accepts subclasses,
// so a custom widget derived from a listed class passes.
struct NamedObject {
    const char* name;
    const char* className;
};

// Every object the start-up, the slots and the shutdown of the main widget reach by name.
const NamedObject kAddressedObjects[] = {
    {"tabWidget", "QTabWidget"}, {"tabLevelSettings", "QTabWidget"},
    {"tabPKP", "QWidget"}, {"tabResults", "QWidget"}, {"tabLists", "QWidget"}, {"tabReports", "QWidget"},
    {"tabSettings", "QWidget"}, {"tabEvents", "QWidget"}, {"tabCommon", "QWidget"}, {"tabVideoChannel1", "QWidget"},
    {"tabVideoChannel2", "QWidget"}, {"tabBarrier1", "QWidget"}, {"tabBarrier2", "QWidget"},
    {"tabDirDetect", "QWidget"}, {"tabSCUD", "QWidget"}, {"tabIntegration", "QWidget"},
    {"tableLPR1", "QTableView"}, {"tableLPR2", "QTableView"}, {"groupBoxTarn1", "QGroupBox"},
    {"groupBoxTarn2", "QGroupBox"}, {"groupBoxInfo1", "QGroupBox"}, {"groupBoxInfo2", "QGroupBox"},
    {"labelActionDescr1", "QLabel"}, {"groupBoxParking", "QGroupBox"}, {"spinBoxFreePlaces", "QSpinBox"},
    {"buttonChangeFreePlaces", "QPushButton"}, {"gbWarning", "QGroupBox"}, {"labelWarning", "QLabel"},
    {"btOpenScreenshotsDir", "QPushButton"}, {"frameHistoryBottom", "QFrame"}, {"splitInfo", "QSplitter"},
    {"labelHDescription", "QLabel"}, {"historyClearButton", "QPushButton"}, {"addToDbButton", "QPushButton"},
    {"lineEditSearch", "QLineEdit"}, {"buttonResetSearch", "QPushButton"}, {"btDbEdit", "QPushButton"},
    {"btChangePassword", "QPushButton"}, {"btAddRecord", "QPushButton"}, {"btRemoveRecord", "QPushButton"},
    {"progressImport", "QProgressBar"}, {"btImportFromExcel", "QPushButton"}, {"btExportEtalon", "QPushButton"},
    {"btCancelAll", "QPushButton"}, {"btSaveAllChanges", "QPushButton"}, {"labelRevision_2", "QLabel"},
    {"btClearAll", "QPushButton"}, {"labelSettingsWereChanged", "QLabel"}, {"btSave", "QPushButton"},
    {"groupBoxSaveScreenshots", "QGroupBox"}, {"openFolderScreenShots", "QPushButton"}, {"frame_5", "QFrame"},
    {"parkingCheckBox", "QCheckBox"}, {"totlaParkingPlacesLabel", "QLabel"}, {"parkingPlacesSpinBox", "QSpinBox"},
    {"pushButtonReloadScripts", "QPushButton"}, {"groupBox", "QGroupBox"}, {"vSCUDlog", "QListView"},
    {"chbSendToSCUDGate", "QCheckBox"}, {"lbTinyMessage", "QLabel"}, {"leTinyPassword", "QLineEdit"},
    {"teEvent", "QPlainTextEdit"}, {"teEventFilter", "QPlainTextEdit"}, {"bPushEvent", "QPushButton"},
    {"pbEventFilter", "QPushButton"}, {"bStart", "QPushButton"}, {"bClear", "QPushButton"},
    {"historyScreenShot", "CScreenShotDrawer"}, {"eventWatcher", "CEventWatcher"},
    // Layouts the start-up fills or moves onto their pages.
    {"tabPKPLayout", "QVBoxLayout"}, {"tarnLayout", "QHBoxLayout"}, {"tarn2Layout", "QVBoxLayout"},
    {"renderLayout", "QVBoxLayout"}, {"layoutTabResult", "QVBoxLayout"}, {"layoutLists", "QVBoxLayout"},
    {"reportsLayout", "QVBoxLayout"}, {"layoutTabSecctings", "QVBoxLayout"}, {"layoutCommonSettings", "QVBoxLayout"},
    {"layoutSaveScreenshots", "QVBoxLayout"}, {"scudLayout", "QHBoxLayout"}, {"hlDevices", "QHBoxLayout"},
    {"VideoChannel1Layout", "QVBoxLayout"}, {"VideoChannel2Layout", "QVBoxLayout"},
    {"layoutBarrier1", "QVBoxLayout"}, {"layoutBarrier2", "QVBoxLayout"}, {"directoryDetectionLayout", "QVBoxLayout"},
};

// Builds the Designer form onto a plain QWidget before each test, so each test sees the form as
// setupUi leaves it, with no program code run on it.
class MainForm : public ::testing::Test {
protected:
    void SetUp() override { ui.setupUi(&widget); }
    QWidget widget;
    Ui_CMainWidget ui;
};

TEST_F(MainForm, EveryAddressedObjectExistsWithItsClass)
{
    // setupUi gives the top widget the form's object name.
    EXPECT_EQ(widget.objectName(), "CMainWidget");
    for (const NamedObject& named : kAddressedObjects) {
        // findChild searches all descendants. Layouts are found too, because a layout set on a
        // widget, or nested in another layout, is a QObject child of it.
        const QObject* object = widget.findChild<QObject*>(named.name);
        // ASSERT stops at the first missing name, since the class check below would dereference
        // null.
        ASSERT_NE(object, nullptr) << named.name;
        EXPECT_TRUE(object->inherits(named.className)) << named.name << " is " << object->metaObject()->className();
    }
}

TEST_F(MainForm, TabsComeInTheirOrderWithTheirKinds)
{
    // Expected page, title and kind of one tab. Titles are compared as the untranslated form text.
    struct Tab {
        QWidget* page;
        const char* title;
        int kind;  // -1: no property
    };
    // Main pages carry their kind in this dynamic property; the Events page has none.
    const char* kTabType = "PROPERTY_TAB_TYPE";
    const Tab mainTabs[] = {{ui.tabPKP, "Live", 0},       {ui.tabResults, "Results", 4},
                            {ui.tabLists, "Car number plates database", 1}, {ui.tabReports, "Reports", 2},
                            {ui.tabSettings, "Settings", 3}, {ui.tabEvents, "Events", -1}};
    // The counts are asserted first, so the fixed-size tables below match the tab bars one to one.
    ASSERT_EQ(ui.tabWidget->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ui.tabWidget->widget(i), mainTabs[i].page) << i;
        EXPECT_EQ(ui.tabWidget->tabText(i), mainTabs[i].title);
        const QVariant kind = mainTabs[i].page->property(kTabType);
        // An absent property gives an invalid QVariant. Mapping it to -1 tells an absent property
        // apart from kind 0, which toInt alone would not.
        EXPECT_EQ(kind.isValid() ? kind.toInt() : -1, mainTabs[i].kind) << i;
    }
    // Settings pages use a separate property whose ids run 0 to 7 in tab order. Here an absent
    // property would read as 0.
    const Tab settingsTabs[] = {{ui.tabCommon, "Common", 0},          {ui.tabVideoChannel1, "Video Channel 1", 1},
                                {ui.tabVideoChannel2, "Video Channel 2", 2}, {ui.tabBarrier1, "Barrier 1", 3},
                                {ui.tabBarrier2, "Barrier 2", 4},     {ui.tabDirDetect, "Determine direction", 5},
                                {ui.tabSCUD, "Access control system", 6}, {ui.tabIntegration, "Integration", 7}};
    ASSERT_EQ(ui.tabLevelSettings->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ui.tabLevelSettings->widget(i), settingsTabs[i].page) << i;
        EXPECT_EQ(ui.tabLevelSettings->tabText(i), settingsTabs[i].title);
        EXPECT_EQ(settingsTabs[i].page->property("SETTINGS_BUTTON_ID").toInt(), settingsTabs[i].kind);
    }
    // Both tab widgets must open on their first page.
    EXPECT_EQ(ui.tabWidget->currentIndex(), 0);
    EXPECT_EQ(ui.tabLevelSettings->currentIndex(), 0);
}

TEST_F(MainForm, TextsAndLimitsOthersRelyOn)
{
    // Leading spaces belong to the titles and are compared exactly; the two titles differ in how
    // many they have.
    EXPECT_EQ(ui.groupBoxTarn1->title(), "   Video Channel 1");
    EXPECT_EQ(ui.groupBoxTarn2->title(), "    Video Channel 2");
    // The warning text must keep a %1 placeholder for a value inserted at run time.
    EXPECT_TRUE(ui.labelWarning->text().contains("%1"));
    // Empty in the form; the language switch writes the version followed by a period into it.
    EXPECT_TRUE(ui.labelRevision_2->text().isEmpty());
    // Empty in the form, which is what the language switch leaves for Russian and Ukrainian.
    EXPECT_TRUE(ui.chbSendToSCUDGate->toolTip().isEmpty());
    // The controller's factory password is never shown as a hint.
    EXPECT_TRUE(ui.leTinyPassword->placeholderText().isEmpty());
    EXPECT_EQ(ui.leTinyPassword->echoMode(), QLineEdit::Password);
    // Spin box and line edit limits are fixed in the form rather than set by code.
    EXPECT_EQ(ui.spinBoxFreePlaces->maximum(), 999);
    EXPECT_EQ(ui.keepScreenShotsSpinBox->minimum(), 1);
    EXPECT_EQ(ui.keepScreenShotsSpinBox->maximum(), 9999);
    EXPECT_EQ(ui.lineEditSearch->maxLength(), 80);
    EXPECT_EQ(ui.tableLPR1->maximumHeight(), 45);
    EXPECT_TRUE(ui.tableLPR1->horizontalHeader()->isHidden());
    EXPECT_TRUE(ui.tableLPR1->verticalHeader()->isHidden());
    // The serial-link combo boxes are checked by item count and by text at fixed indices, spelled
    // exactly as in the form.
    EXPECT_EQ(ui.cbSCUDParity->count(), 5);
    EXPECT_EQ(ui.cbSCUDDirection->itemText(2), "Undeterminated");
    EXPECT_EQ(ui.cbSCUDBaudRate->itemText(11), "256000");
    EXPECT_TRUE(ui.bStart->isCheckable());
    EXPECT_EQ(widget.minimumSize(), QSize(1000, 600));
    // The form's locale is fixed to US English, independent of the system locale.
    EXPECT_EQ(widget.locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the presence of the dynamic property named Clear is checked, not its value.
    EXPECT_TRUE(widget.property("Clear").isValid());
}

}  // namespace
