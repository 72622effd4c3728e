#pragma once
// The settings file's grammar: one entry per line, trimmed, the key up to the first blank (U+0020),
// the value after it, both trimmed; no comments, sections, quotes or escapes.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace Kesto::settora {

// The one notion of white space the store trims keys and values by, when it reads the file, looks
// a key up and sets an entry: every Unicode blank (QChar::isSpace) and U+FEFF, so that U+00A0 or
// U+0085 at either end of a key can never make a rewritten file name it differently, nor can a
// U+FEFF that decoding drops once a rewrite has put it at the start of a line.
QString TrimmedText(const QString& text);

// Merges the lines of a file's bytes into entries; a later line with the same key wins. A missing
// final line feed still ends the last line; bytes that are not UTF-8 become replacement characters.
void ParseSettingsLines(const QByteArray& bytes, QMap<QString, QString>* entries);
// "key value\r\n" for every entry in key order, as UTF-8.
QByteArray FormatSettingsLines(const QMap<QString, QString>& entries);

// Whether a key and a value read back unchanged from the file.
bool IsStorableKey(const QString& key);
bool IsStorableValue(const QString& value);

}  // namespace Kesto::settora
