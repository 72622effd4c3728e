/*
 * Implements CDlgChangePassword in its two modes. Authentication mode hides the two new-password
 * rows and asks only for the password. Change mode compares the new password with its confirmation
 * on every keystroke, tinting the confirmation and enabling OK only while they match. On OK the
 * typed old password is checked against the stored credential before the dialog accepts.
 */
#include "dlgchangepassword.h"

#include <QPushButton>

#include "messageboxes.h"
#include "passwordhash.h"
#include "ui_dlgchangepassword.h"

namespace {

const char kConfirmationDiffers[] = "QLineEdit{background: #E3C3C3;}";
const char kConfirmationMatches[] = "QLineEdit{background: white;}";

}  // namespace

CDlgChangePassword::CDlgChangePassword(const QString& current, int mode, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgChangePassword>()), m_current(current), m_mode(mode)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgChangePassword::slotBtOk);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (m_mode == Authentication) {
        setWindowTitle(tr("Authentication"));
        m_ui->lbOldPassword->setText(tr("Password"));
        m_ui->leOldPassword->setEnabled(true);
        // Hidden rows are also disabled, so their (empty) texts are all that getPasswords returns
        // for them.
        m_ui->formLayout->setRowVisible(m_ui->lineEdit1, false);
        m_ui->formLayout->setRowVisible(m_ui->lineEdit2, false);
        m_ui->lineEdit1->setEnabled(false);
        m_ui->lineEdit2->setEnabled(false);
    } else {
        // With no stored credential there is nothing to check, so the old-password field is
        // disabled.
        m_ui->leOldPassword->setEnabled(!m_current.isEmpty());
        connect(m_ui->lineEdit1, &QLineEdit::textChanged, this, &CDlgChangePassword::slotCheckEdit1);
        connect(m_ui->lineEdit2, &QLineEdit::textChanged, this, &CDlgChangePassword::slotCheckEdit2);
    }
}

CDlgChangePassword::~CDlgChangePassword() = default;

QStringList CDlgChangePassword::getPasswords() const
{
    return {m_ui->leOldPassword->text(), m_ui->lineEdit1->text(), m_ui->lineEdit2->text()};
}

void CDlgChangePassword::slotBtOk()
{
    // The check runs only while the old-password field is enabled; a wrong password shows a
    // message and leaves the dialog open.
    if (m_ui->leOldPassword->isEnabled() && !PasswordMatches(m_ui->leOldPassword->text(), m_current)) {
        showCriticalMessage(m_mode == Authentication ? tr("Incorrect password") : tr("Incorrect old password"), this);
        return;
    }
    accept();
}

void CDlgChangePassword::slotCheckEdit1(const QString& newText)
{
    // Each slot compares its own new text with the other field's current text, so an edit in
    // either field updates the state.
    showConfirmationState(newText == m_ui->lineEdit2->text());
}

void CDlgChangePassword::slotCheckEdit2(const QString& newText)
{
    showConfirmationState(newText == m_ui->lineEdit1->text());
}

void CDlgChangePassword::showConfirmationState(bool matches)
{
    m_ui->lineEdit2->setStyleSheet(QLatin1String(matches ? kConfirmationMatches : kConfirmationDiffers));
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(matches);
}
