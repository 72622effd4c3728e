// The interface language switch of the main form, with the translations the build makes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "mainformlanguage.h"
#include "ui_mainwidget.h"

namespace {

// Folder holding the built translation files, given to the test by the build as a macro.
const QString kProgramDir = MARQUELL_PROGRAM_DIR;
const char* kSerialLinkTip = "Enable send data to ACS via serial connection";

// Path of the program translation for a code, built with the class's own rule, so "Marquell_v2"
// becomes "Marquell".
QString ProgramTranslation(const QString& code)
{
    return CMainFormLanguage::applicationTranslationPath(kProgramDir, "Marquell_v2", code);
}

// Fresh form and language object per test. The language member is declared last, so it is built
// from the ready widget and ui and destroyed first. Its translators are removed before the next
// test starts.
class MainLanguage : public ::testing::Test {
protected:
    void SetUp() override { ui.setupUi(&widget); }
    QWidget widget;
    Ui_CMainWidget ui;
    CMainFormLanguage language{&widget, &ui};
};

TEST(MainLanguagePaths, ProgramNameIsCutBeforeItsSuffixAndCodesAreLowerCase)
{
    // The extension is dropped by completeBaseName before the suffix cut; a name without "_v2"
    // stays whole.
    EXPECT_EQ(CMainFormLanguage::applicationTranslationPath("/opt/m", "Marquell_v2", "RU"), "/opt/m/Marquell_ru.qm");
    EXPECT_EQ(CMainFormLanguage::applicationTranslationPath("/opt/m", "Marquell_v2.exe", "de"), "/opt/m/Marquell_de.qm");
    EXPECT_EQ(CMainFormLanguage::applicationTranslationPath("/opt/m", "Other", "uk"), "/opt/m/Other_uk.qm");
    EXPECT_EQ(CMainFormLanguage::qtTranslationPath("/opt/m", "Ru"), "/opt/m/qt_ru.qm");
}

TEST_F(MainLanguage, RussianSetsEveryFormTextAgainAndKeepsTheSerialTipEmpty)
{
    // Without the file the checks below would test nothing, so a missing file stops the test.
    ASSERT_TRUE(QFile::exists(ProgramTranslation("ru"))) << "the build makes the translations";
    // Set first, to show that retranslation replaces run-time texts with the form's translated
    // ones.
    ui.bStart->setText("Stop");  // a text the slots changed at run time returns to the form's
    // An empty Qt path is rejected before any file access, so only the program translation is
    // installed.
    language.apply("ru", ProgramTranslation("ru"), QString());
    EXPECT_TRUE(language.hasApplicationTranslation());
    EXPECT_FALSE(language.hasQtTranslation());
    EXPECT_EQ(ui.btSave->text(), QString::fromUtf8("Сохранить"));
    EXPECT_EQ(ui.tabWidget->tabText(0), QString::fromUtf8("Камеры"));
    EXPECT_EQ(ui.cbSCUDParity->itemText(1), QString::fromUtf8("Чёт"));
    EXPECT_EQ(ui.groupBoxTarn1->title(), QString::fromUtf8("   Видеоканал 1"));
    EXPECT_EQ(ui.bStart->text(), QString::fromUtf8("Старт"));
    // Russian is a code for which apply does not set the tooltip, so retranslation leaves it empty
    // as in the form.
    EXPECT_TRUE(ui.chbSendToSCUDGate->toolTip().isEmpty());
    EXPECT_EQ(ui.labelRevision_2->text(), "v2.3.90.");
}

TEST_F(MainLanguage, EnglishInstallsNothingAndRemovesWhatWasInstalled)
{
    language.apply("ru", ProgramTranslation("ru"), QString());
    ASSERT_TRUE(language.hasApplicationTranslation());
    // The source language installs nothing, but apply removes the Russian translator first.
    language.apply("en", ProgramTranslation("en"), QString());
    EXPECT_FALSE(language.hasApplicationTranslation());
    // Nothing translates any more; shown texts stay until the form sets them again.
    EXPECT_EQ(QCoreApplication::translate("CMainWidget", "Save"), "Save");
    // Removing a translator does not change texts already shown; only retranslateUi sets them
    // again.
    EXPECT_EQ(ui.btSave->text(), QString::fromUtf8("Сохранить"));
    // For codes other than ru and uk the tooltip is set every time, here untranslated.
    EXPECT_EQ(ui.chbSendToSCUDGate->toolTip(), kSerialLinkTip);
    ui.retranslateUi(&widget);
    EXPECT_EQ(ui.btSave->text(), "Save");
}

TEST_F(MainLanguage, MissingOrBrokenFilesLeaveTheTextsAsTheyAre)
{
    QTemporaryDir dir;
    // A file with the expected name and invalid content: it exists, so the load is attempted and
    // fails.
    const QString broken = dir.filePath("Marquell_de.qm");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a translation");
    file.close();
    struct Case {
        const char* code;
        QString applicationPath;
        QString qtPath;
    };
    // Each case ends with nothing installed: a broken file, files that do not exist, and empty
    // paths.
    const Case cases[] = {
        {"de", broken, broken},
        {"de", dir.filePath("Marquell_fr.qm"), dir.filePath("qt_fr.qm")},
        {"de", QString(), QString()},
    };
    for (const Case& c : cases) {
        language.apply(c.code, c.applicationPath, c.qtPath);
        EXPECT_FALSE(language.hasQtTranslation()) << c.code;
        // No program translation loaded, so retranslateUi is not called and the fixture's English
        // texts stay.
        EXPECT_EQ(ui.btSave->text(), "Save") << c.code;
        EXPECT_EQ(ui.chbSendToSCUDGate->toolTip(), kSerialLinkTip) << c.code;
    }
    EXPECT_FALSE(language.hasApplicationTranslation());
}

TEST_F(MainLanguage, CodesCompareWithTheirCase)
{
    // The uppercase code passes apply's ru/uk test, so the serial tip is set and translated. The
    // path is lower-cased, so the Russian file still loads.
    language.apply("RU", ProgramTranslation("RU"), QString());
    EXPECT_TRUE(language.hasApplicationTranslation());
    EXPECT_EQ(ui.chbSendToSCUDGate->toolTip(), QString::fromUtf8("Передавать данные в СКУД через последовательный порт"));
}

}  // namespace
