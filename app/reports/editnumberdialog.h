#pragma once
// The small window in which a plate number and its owner are entered for the car-number database.
// The confirming button reports 0 and leaves the window open for the receiver to close once it took
// the number (the result view reads the "number" and "description" properties); any other button
// reports 1 and closes it.

#include <QDialog>

class QLineEdit;
class QPushButton;

class CEditNumberDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString number READ text)
    Q_PROPERTY(QString description READ description)

public:
    explicit CEditNumberDialog(QWidget* parent = nullptr);

    // The number without leading and trailing blanks.
    QString text() const;
    QString description() const;
    bool wasButtonPressed() const { return m_buttonPressed; }

signals:
    void signalButtonPressed(int button);

public slots:
    void slotButtonPressed();

private:
    QLineEdit* m_number;
    QLineEdit* m_description;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    bool m_buttonPressed = false;
};
