#pragma once
// Whether the settings file can be read at all. The store serves its defaults and writes nothing
// over a file it cannot read; the operator must hear of it, or the program runs with no channel and
// no word.

#include <QString>

// Why the file at path cannot be read (a folder in its place, no rights, a failing read); empty when
// it can, or when it does not exist yet (the store makes it).
QString SettingsFileUnreadableReason(const QString& path);
