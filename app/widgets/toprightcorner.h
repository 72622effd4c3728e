#pragma once
// The corner of the main window's tab bar: the LAN I/O module's state (a coloured dot and a text), a
// link to the web site and one to the help. A link click is handed to the parent as its hot key
// (Shift+F1, F1), so the main window opens what the key opens.

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class CTopRightCorner;
}

class CTopRightCorner : public QWidget {
    Q_OBJECT
public:
    CTopRightCorner(const QString& webSite, const QString& helpFile, QWidget* parent = nullptr);
    ~CTopRightCorner() override;

public slots:
    // The "IntFlag" of the I/O module's connection events: 0 connected, 1 disconnected,
    // 2 authentication error, 3 parameters error, anything else an HTTP error.
    void slotTinyStatus(unsigned int status);
    void slotHelpClicked(const QString& link);
    void slotWebClicked(const QString& link);

protected:
    void changeEvent(QEvent* event) override;

private:
    void postKeyToParent(Qt::KeyboardModifiers modifiers);
    void showHelpLink();
    void showWebLink();

    std::unique_ptr<Ui::CTopRightCorner> m_ui;
    QString m_helpFile;
    QString m_webSite;
    unsigned int m_status = 1;
};
