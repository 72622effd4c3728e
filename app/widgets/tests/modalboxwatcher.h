#pragma once
// Message boxes and dialogs block in exec: while this watcher lives, the first modal window that shows
// is handed to a check (which must close it). A modal window that never shows leaves sawModal() false.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class CModalWatcher {
public:
    explicit CModalWatcher(std::function<void(QWidget*)> onShown) : m_onShown(std::move(onShown))
    {
        constexpr int kPollMs = 5;
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_sawModal)
                return;
            m_sawModal = true;
            m_onShown(modal);
        });
        m_timer.start(kPollMs);
    }
    bool sawModal() const { return m_sawModal; }

private:
    std::function<void(QWidget*)> m_onShown;
    QTimer m_timer;
    bool m_sawModal = false;
};

// While this lives, every message box that shows is accepted; texts() lists what they said, so a
// test can count them.
class CMessageBoxCloser {
public:
    CMessageBoxCloser()
    {
        constexpr int kPollMs = 10;
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_texts << box->text();
                box->accept();
            }
        });
        m_timer.start(kPollMs);
    }
    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};
