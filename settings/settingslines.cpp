/*
 * Reads and writes the settings file's line format: ParseSettingsLines cuts the bytes at each line
 * feed and passes every piece to ParseLine, which splits it into a key and value, while
 * FormatSettingsLines writes the map back out.
 */
#include "settingslines.h"

namespace Kesto::settora {
namespace {

void ParseLine(const QByteArray& rawLine, QMap<QString, QString>* entries)
{
    // Trimming also drops the carriage return of a "\r\n" ending, since QChar::isSpace counts it,
    // so "key value\r" becomes "key value".
    const QString line = TrimmedText(QString::fromUtf8(rawLine));
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // A line that is empty or all blanks inserts an empty key with an empty value.
    if (blank < 0)
        entries->insert(line, QString());
    else
        entries->insert(TrimmedText(line.left(blank)), TrimmedText(line.mid(blank + 1)));
}

bool HoldsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

QString TrimmedText(const QString& text)
{
    const auto isBlank = [](QChar c) { return c.isSpace() || c == QChar::ByteOrderMark; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

void ParseSettingsLines(const QByteArray& bytes, QMap<QString, QString>* entries)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        ParseLine(bytes.mid(start, end - start), entries);
        // Skipping the line feed means a final "\n" adds no extra empty line, because start then
        // equals the size.
        start = end + 1;
    }
}

QByteArray FormatSettingsLines(const QMap<QString, QString>& entries)
{
    QString text;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        text += it.key() + QLatin1Char(' ') + it.value() + QLatin1String("\r\n");
    return text.toUtf8();
}

bool IsStorableKey(const QString& key)
{
    // A blank inside a key would be read back as the end of the key.
    return !key.contains(QLatin1Char(' ')) && !HoldsLineBreak(key);
}

bool IsStorableValue(const QString& value)
{
    return !HoldsLineBreak(value);
}

}  // namespace Kesto::settora
