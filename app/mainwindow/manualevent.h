#pragma once
// The event an operator writes by hand on the Events tab: one "key=value" property per line.

#include <QString>

#include <memory>

class CEvent;

// Lines without "=" are skipped; the key is the text before the first "=", the value the text up to
// a second "=" (the rest is dropped); nothing is trimmed, and a later line of a key replaces the value.
std::unique_ptr<CEvent> ParseManualEvent(const QString& text);
