/*
 * Writes the filter load and fit messages in module DETECT, at config level on success and error
 * level otherwise. The name is first copied into a std::string because "%s" needs a
 * null-terminated text, which a string_view need not be.
 */
#include "core/filterloadlog.h"

#include <string>

#include "core/lprlogsink.h"

namespace Kesto::razovu {

void LogFilterLoad(CLprLoggable& log, const char* caller, std::string_view name, bool loaded) {
    const std::string text(name);
    if (loaded) {
        log.LogMessage(kLevelConfig, kModuleDetect, "%s - filter read from file %s", caller, text.c_str());
    } else {
        log.LogMessage(kLevelError, kModuleDetect, "%s -  file %s not found", caller, text.c_str());
    }
}

void LogFilterUnfit(CLprLoggable& log, const char* caller, std::string_view name, int width, int height) {
    const std::string text(name);
    log.LogMessage(kLevelError, kModuleDetect, "%s - filter %s does not fit a %dx%d window", caller, text.c_str(), width,
                   height);
}

}  // namespace Kesto::razovu
