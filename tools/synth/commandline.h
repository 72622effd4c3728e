#pragma once

#include <QStringList>
#include <functional>

namespace Kesto::tools {

// Walks the "--name value" pairs after the program name; false when a value is missing or
// `handle` refuses a pair (unknown name or unreadable value).
bool ParseOptionPairs(const QStringList& args, const std::function<bool(const QString& name, const QString& value)>& handle);

// Painting text needs a GUI application; the offscreen platform needs no display.
void UseOffscreenPlatformUnlessSet();

}  // namespace Kesto::tools
