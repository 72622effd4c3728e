/*
 * Helpers for the tools' command lines: strict walking of name-value pairs and choosing Qt's
 * offscreen platform.
 */
#include "commandline.h"

#include <QtGlobal>

namespace Kesto::tools {

bool ParseOptionPairs(const QStringList& args, const std::function<bool(const QString& name, const QString& value)>& handle)
{
    // Starts after the program name; an odd count of remaining arguments fails on the last name.
    for (qsizetype i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size() || !handle(args[i], args[i + 1]))
            return false;
    }
    return true;
}

void UseOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace Kesto::tools
