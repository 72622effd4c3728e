#pragma once
// The log lines a filter's user writes when it loads and fits a built-in ".rcf" model: the filter
// itself does not log, and the detector and the frame processor report in the same words.

#include <string_view>

#include "core/lprloggable.h"

namespace Kesto::razovu {

// Module DETECT: "filter read from file" on success, "file ... not found" otherwise.
void LogFilterLoad(CLprLoggable& log, const char* caller, std::string_view name, bool loaded);
// Module DETECT: the loaded filter did not fit a window of width x height and was emptied.
void LogFilterUnfit(CLprLoggable& log, const char* caller, std::string_view name, int width, int height);

}  // namespace Kesto::razovu
