#pragma once
// A read-only view that lists passing events, one block of key=value lines each, limited to
// those that match every filter (regular expressions, case-insensitive, found anywhere in the
// event's text form). Events may be handed in from any thread; the view is only touched in its own.

#include <QRegularExpression>
#include <QStringList>
#include <QTextBrowser>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "event.h"

class CEventWatcher : public QTextBrowser {
    Q_OBJECT

public:
    explicit CEventWatcher(QWidget* parent = nullptr);
    ~CEventWatcher() override;

    void setFilters(const QStringList& filters);

public slots:
    void StartStop(bool displayOn);
    // Copies the event (the caller keeps its own) and sends the copy to the view's thread.
    void slotEventPosted(CEvent* event);
    // Shows the event when it passes the filters, then deletes it.
    void slotEventReposted(CEvent* event);

signals:
    void signalEventReposted(CEvent* event);

private:
    bool PassesFilters(const CEvent& event) const;
    void AppendParagraph(const QString& text);
    std::unique_ptr<CEvent> TakeInFlight(CEvent* event);

    bool m_displayOn = false;
    std::vector<QRegularExpression> m_filters;
    // Copies on their way to the view's thread; those still travelling when the view goes are freed here.
    std::mutex m_inFlightMutex;
    std::unordered_map<CEvent*, std::unique_ptr<CEvent>> m_inFlight;
};
