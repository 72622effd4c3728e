/*
 * Parses a descriptor's option text into CaptureOptions. Items are split on a control character,
 * and their keys are compared without regard to case.
 */
#include "captureoptions.h"

#include <QStringList>

#include <algorithm>

CaptureOptions CaptureOptions::Parse(const QString& text)
{
    CaptureOptions options;
    for (const QString& rawItem : text.split(QChar(0x05), Qt::SkipEmptyParts)) {
        const QString item = rawItem.trimmed();
        // Splits at the first '=': " StartDelay = 5 " gives key "StartDelay" and value "5".
        const QString key = item.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = item.section(QLatin1Char('='), 1).trimmed();
        if (key.compare(QLatin1String("Cycled"), Qt::CaseInsensitive) == 0) {
            // The key alone sets the flag, and any value is ignored.
            options.cycled = true;
        } else if (key.compare(QLatin1String("StartDelay"), Qt::CaseInsensitive) == 0) {
            // An unreadable value gives 0 from toInt, and max turns "-3" into 0.
            options.startDelaySeconds = std::max(0, value.toInt());
        } else if (key.compare(QLatin1String("Transport"), Qt::CaseInsensitive) == 0) {
            // Any value other than "udp" means TCP. A later Transport item overrides an earlier
            // one.
            options.rtspOverUdp = value.compare(QLatin1String("udp"), Qt::CaseInsensitive) == 0;
        }
    }
    return options;
}
