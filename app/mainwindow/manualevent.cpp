/*
 * Builds a CEvent from free text by splitting it into lines and setting one property per line that
 * holds "=".
 */
#include "manualevent.h"

#include "event.h"

std::unique_ptr<CEvent> ParseManualEvent(const QString& text)
{
    auto event = std::make_unique<CEvent>();
    const QChar separator(u'=');
    for (const QString& line : text.split(u'\n')) {
        if (!line.contains(separator))
            continue;
        const QStringList parts = line.split(separator);
        event->SetValue(parts.at(0), parts.at(1));
    }
    return event;
}
