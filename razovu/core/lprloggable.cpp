/*
 * Formats each log line in the object's own buffer as an optional module prefix, the printf-style
 * text and a line feed, then hands the line to the sink.
 */
#include "core/lprloggable.h"

#include "core/classicformat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Kesto::razovu {

namespace {

// Each prefix name is 11 characters, padded with blanks.
constexpr const char* kModuleNames[] = {
    "COMMON     ", "PREDETECT  ", "DETECT     ", "PREPARE    ", "RECOGNITION", "SEMANTICS  ", "ANALITICS  ",
};
constexpr int kModuleCount = static_cast<int>(sizeof(kModuleNames) / sizeof(kModuleNames[0]));

}  // namespace

CLprLoggable::CLprLoggable(CLprLogSink* sink, CHtmlReport* report)
    : sink_(sink), report_(report), enabled_(sink != nullptr && sink->IsEnabled()) {}

void CLprLoggable::LogMessage(int level, int module, const char* format, ...) {
    // The enabled flag is the value captured at construction, while the level is read from the
    // sink on each call.
    if (!enabled_ || sink_ == nullptr || level > sink_->GetLevel()) {
        return;
    }
    int length = 0;
    if (module >= 0 && module < kModuleCount) {
        length = std::snprintf(line_, sizeof(line_), "%s - ", kModuleNames[module]);
    }
    va_list args;
    va_start(args, format);
    // The room ends at kMaxLineLength characters plus the terminating zero.
    const int written = FormatClassic(line_ + length, kMaxLineLength + 1 - static_cast<size_t>(length), format, args);
    va_end(args);
    if (written > 0) {
        // Example: the COMMON prefix takes 14 characters, leaving 2032 bytes. A longer text is
        // counted as 2031, so length ends at 2045, and the line feed and zero land at 2045 and
        // 2046 in the 2048-byte buffer.
        length += std::min(written, static_cast<int>(kMaxLineLength) - length);
    }
    line_[length] = '\n';
    line_[length + 1] = '\0';
    sink_->Log(level, module, line_);
}

}  // namespace Kesto::razovu
