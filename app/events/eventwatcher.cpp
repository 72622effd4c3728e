/*
 * Shows events in a read-only text view and accepts them from any thread. slotEventPosted copies
 * the event, parks the copy in a mutex-guarded map keyed by its address, and emits a queued
 * signal. slotEventReposted then runs in the view's thread, takes the copy out of the map so that
 * it is deleted on return, and appends it as plain text when display is on and every filter
 * matches. A copy whose signal is never delivered stays owned by the map and is freed with the
 * watcher.
 */
#include "eventwatcher.h"

#include <QTextCursor>

#include <algorithm>

CEventWatcher::CEventWatcher(QWidget* parent) : QTextBrowser(parent)
{
    // The queued connection below has to carry a CEvent* argument, so the type is registered
    // before it is connected.
    qRegisterMetaType<CEvent*>("CEvent*");
    connect(this, &CEventWatcher::signalEventReposted, this, &CEventWatcher::slotEventReposted, Qt::QueuedConnection);
}

CEventWatcher::~CEventWatcher() = default;

void CEventWatcher::setFilters(const QStringList& filters)
{
    m_filters.clear();
    for (const QString& filter : filters) {
        // Empty patterns are skipped. With no filters left, every event passes, because all_of
        // over an empty range is true.
        if (!filter.isEmpty())
            m_filters.emplace_back(filter, QRegularExpression::CaseInsensitiveOption);
    }
}

void CEventWatcher::StartStop(bool displayOn) { m_displayOn = displayOn; }

void CEventWatcher::slotEventPosted(CEvent* event)
{
    auto copy = std::make_unique<CEvent>(event);
    CEvent* travelling = copy.get();
    {
        std::lock_guard lock(m_inFlightMutex);
        m_inFlight.emplace(travelling, std::move(copy));
    }
    // The address of the copy is only a key here: the map keeps owning the copy until the view's
    // thread takes it back.
    emit signalEventReposted(travelling);
}

std::unique_ptr<CEvent> CEventWatcher::TakeInFlight(CEvent* event)
{
    std::lock_guard lock(m_inFlightMutex);
    auto found = m_inFlight.find(event);
    if (found == m_inFlight.end())
        return std::unique_ptr<CEvent>(event);
    std::unique_ptr<CEvent> owned = std::move(found->second);
    m_inFlight.erase(found);
    return owned;
}

void CEventWatcher::slotEventReposted(CEvent* event)
{
    const std::unique_ptr<CEvent> owned = TakeInFlight(event);
    // A null event gives an empty pointer, which ends the call here; the copy is still deleted
    // when display is off or a filter fails.
    if (!owned || !m_displayOn || !PassesFilters(*owned))
        return;
    AppendParagraph(owned->ToString(QStringLiteral("\r\n")));
    AppendParagraph(QStringLiteral("\r\n\r\n"));
    viewport()->update();
}

bool CEventWatcher::PassesFilters(const CEvent& event) const
{
    // Filters run against the key=value text joined by the event's field separator, so a pattern
    // such as Class=S matches inside a field.
    const QString text = event.ToString(QString(QChar(CEvent::kFieldSeparator)));
    return std::all_of(m_filters.begin(), m_filters.end(),
                       [&](const QRegularExpression& filter) { return filter.match(text).hasMatch(); });
}

// Always as plain text: event values must never be taken for markup.
void CEventWatcher::AppendParagraph(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A new block is added only after existing content, so the view never begins with an empty
    // line.
    if (!document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
}
