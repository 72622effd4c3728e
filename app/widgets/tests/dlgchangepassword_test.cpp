/*
 * Tests CDlgChangePassword in both its modes, reaching its child widgets by object name. PressOk
 * calls slotBtOk directly while a CModalWatcher handles any modal box the slot raises: it checks
 * that the box is a critical message, records its text and closes it with OK, so a refusal returns
 * its text instead of blocking the test. The cases cover an empty stored password, checking the
 * old password against a hash or stored plain text, the confirmation field's colour together with
 * the OK button, and the authentication mode that asks for a single password.
 */
#include "dlgchangepassword.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "modalboxwatcher.h"
#include "passwordhash.h"

namespace {

// The exact style sheets expected on the confirmation field when it matches the new password and
// when it differs.
const char kWhite[] = "QLineEdit{background: white;}";
const char kPink[] = "QLineEdit{background: #E3C3C3;}";

QLineEdit* Edit(QDialog& dialog, const char* name)
{
    // Returns null when no child has that name. Callers dereference the result directly, so a
    // renamed field stops the test at that line.
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* OkButton(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

// Presses OK; returns the text of the refusal box it closed, empty when none showed.
QString PressOk(CDlgChangePassword& dialog)
{
    QString message;
    // The lambda receives each modal widget the watcher reports. Clicking OK ends the box's exec,
    // so slotBtOk can return.
    CModalWatcher watcher([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // ASSERT_NE returns only from this lambda, not from PressOk.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // Setting Rejected first means a later Accepted result can only come from this slotBtOk call.
    dialog.setResult(QDialog::Rejected);
    dialog.slotBtOk();
    return message;
}

TEST(DlgChangePassword, WithoutAPasswordTheOldFieldIsOffAndOkAccepts)
{
    // A null stored password leaves nothing to check, so the old-password field is disabled and
    // the two empty confirmation fields count as matching.
    CDlgChangePassword dialog(QString(), CDlgChangePassword::ChangePassword);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change password"));
    EXPECT_FALSE(Edit(dialog, "leOldPassword")->isEnabled());
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
    Edit(dialog, "lineEdit1")->setText(QStringLiteral("new-1"));
    Edit(dialog, "lineEdit2")->setText(QStringLiteral("new-1"));
    EXPECT_EQ(PressOk(dialog), QString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // getPasswords lists the old, new and repeated entries in that order; the old entry is empty
    // here.
    EXPECT_EQ(dialog.getPasswords(), (QStringList{QString(), QStringLiteral("new-1"), QStringLiteral("new-1")}));
}

TEST(DlgChangePassword, OldPasswordIsCheckedAgainstTheHashOrTheLegacyText)
{
    struct Case {
        const char* name;
        QString stored;
        const char* typed;
        bool accepted;
    };
    // The same password is stored once as a hash and once as plain legacy text; each case expects
    // letter case to matter in both forms.
    const QString hash = HashPassword(QStringLiteral("Barrier9"));
    const Case cases[] = {
        {"hash, right", hash, "Barrier9", true},     {"hash, letter case", hash, "barrier9", false},
        {"legacy, right", QStringLiteral("Barrier9"), "Barrier9", true},
        {"legacy, letter case", QStringLiteral("Barrier9"), "BARRIER9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgChangePassword dialog(c.stored, CDlgChangePassword::ChangePassword);
        ASSERT_TRUE(Edit(dialog, "leOldPassword")->isEnabled());
        const QString typed = QLatin1String(c.typed);
        Edit(dialog, "leOldPassword")->setText(typed);
        // lineEdit2 stays empty, and with the right old password the test still expects
        // acceptance, because slotBtOk is called directly rather than through the OK button.
        Edit(dialog, "lineEdit1")->setText(QStringLiteral("next"));
        const QString message = PressOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(message, c.accepted ? QString() : QStringLiteral("Incorrect old password"));
        // Neither a refusal nor an acceptance clears what was typed into the fields.
        EXPECT_EQ(Edit(dialog, "leOldPassword")->text(), typed) << "fields stay as typed";
        EXPECT_EQ(Edit(dialog, "lineEdit1")->text(), QStringLiteral("next"));
    }
}

TEST(DlgChangePassword, ConfirmationThatDiffersColoursTheFieldAndDisablesOk)
{
    CDlgChangePassword dialog(QString(), CDlgChangePassword::ChangePassword);
    QLineEdit* entered = Edit(dialog, "lineEdit1");
    QLineEdit* repeated = Edit(dialog, "lineEdit2");
    const struct {
        const char* first;
        const char* second;
        bool same;
    } steps[] = {{"secret", "", false}, {"secret", "secreT", false}, {"secret", "secret", true},
                 {"secrets", "secret", false}, {"secret", "secret", true}};
    for (const auto& step : steps) {
        entered->setText(QLatin1String(step.first));
        repeated->setText(QLatin1String(step.second));
        EXPECT_EQ(repeated->styleSheet(), QLatin1String(step.same ? kWhite : kPink)) << step.first << "/" << step.second;
        EXPECT_EQ(OkButton(dialog)->isEnabled(), step.same);
    }
    for (const char* name : {"leOldPassword", "lineEdit1", "lineEdit2"}) {
        // All three fields accept at most 32 characters and hide what is typed.
        EXPECT_EQ(Edit(dialog, name)->maxLength(), 32);
        EXPECT_EQ(Edit(dialog, name)->echoMode(), QLineEdit::Password);
    }
}

TEST(DlgChangePassword, AuthenticationAsksForThePasswordOnly)
{
    const QString hash = HashPassword(QStringLiteral("Gate"));
    // Authentication mode reuses the old-password field as its only input and relabels it
    // "Password".
    CDlgChangePassword dialog(hash, CDlgChangePassword::Authentication);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Authentication"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbOldPassword"))->text(), QStringLiteral("Password"));
    // isHidden reports widgets that were explicitly hidden, so this check works even though the
    // dialog itself is never shown.
    for (const char* hidden : {"lbNewPassword", "lineEdit1", "lbRepeat", "lineEdit2"})
        EXPECT_TRUE(dialog.findChild<QWidget*>(QLatin1String(hidden))->isHidden()) << hidden;
    EXPECT_FALSE(Edit(dialog, "lineEdit1")->isEnabled());
    EXPECT_FALSE(Edit(dialog, "lineEdit2")->isEnabled());

    Edit(dialog, "leOldPassword")->setText(QStringLiteral("gate"));
    // Letter case matters here too, and this mode words its refusal differently from the change
    // mode.
    EXPECT_EQ(PressOk(dialog), QStringLiteral("Incorrect password"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The same dialog accepts once the right password is typed after a refusal.
    Edit(dialog, "leOldPassword")->setText(QStringLiteral("Gate"));
    EXPECT_EQ(PressOk(dialog), QString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
