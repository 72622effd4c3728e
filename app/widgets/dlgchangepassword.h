#pragma once
// The dialog that guards the editing of the car-number database: it changes the password (old, new,
// confirmation) or asks for it once. It checks the typed old password against the stored credential
// (a salted hash, or the clear text of an older settings file) and hands the typed texts back.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class CDlgChangePassword;
}

class CDlgChangePassword : public QDialog {
    Q_OBJECT
public:
    enum Mode { ChangePassword = 0, Authentication = 1 };

    CDlgChangePassword(const QString& current, int mode, QWidget* parent = nullptr);
    ~CDlgChangePassword() override;

    // The old (or only) password, the new one and its confirmation, as typed.
    QStringList getPasswords() const;

public slots:
    void slotBtOk();
    void slotCheckEdit1(const QString& newText);
    void slotCheckEdit2(const QString& newText);

private:
    void showConfirmationState(bool matches);

    std::unique_ptr<Ui::CDlgChangePassword> m_ui;
    QString m_current;
    int m_mode;
};
