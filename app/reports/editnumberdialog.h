#pragma once
// The small window in which a plate number is entered for the car-number database. The confirming
// button reports 0 and leaves the window open for the receiver to close once it took the number;
// any other button reports 1 and closes it.

#include <QWidget>

class QLineEdit;
class QPushButton;

class CEditNumberDialog : public QWidget {
    Q_OBJECT

public:
    explicit CEditNumberDialog(QWidget* parent = nullptr);

    // The number without leading and trailing blanks.
    QString text() const;
    bool wasButtonPressed() const { return m_buttonPressed; }

signals:
    void signalButtonPressed(int button);

public slots:
    void slotButtonPressed();

private:
    QLineEdit* m_number;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    bool m_buttonPressed = false;
};
