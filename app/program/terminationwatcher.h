#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, a service stop, Ctrl+C) into an orderly close on
// the GUI thread, so the program saves and shuts down as when its window is closed. One per process.
class CTerminationWatcher : public QObject {
    Q_OBJECT
public:
    explicit CTerminationWatcher(QObject* parent = nullptr);
    ~CTerminationWatcher() override;

    // False when the signals could not be taken over (they then end the process as by default).
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void signalTerminationRequested();

private:
    void drainPipe();

    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
