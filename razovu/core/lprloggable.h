#pragma once

#include <cstddef>

#include "core/lprlogsink.h"

namespace Kesto::razovu {

class CHtmlReport;

// Logging base of every library object that logs: formats lines in its own buffer, so one
// object must be used by one thread at a time.
class CLprLoggable {
public:
    static constexpr size_t kLineBufferSize = 2048;
    // Longest line before the closing line feed.
    static constexpr size_t kMaxLineLength = 2045;

    // Takes the sink's enabled flag once, now; neither pointer is owned.
    explicit CLprLoggable(CLprLogSink* sink, CHtmlReport* report = nullptr);
    virtual ~CLprLoggable() = default;

    CLprLoggable(const CLprLoggable&) = delete;
    CLprLoggable& operator=(const CLprLoggable&) = delete;

    void LogMessage(int level, int module, const char* format, ...) __attribute__((format(printf, 4, 5)));

    CLprLogSink* GetSink() const { return sink_; }
    CHtmlReport* GetReport() const { return report_; }

protected:
    void SetReport(CHtmlReport* report) { report_ = report; }

private:
    CLprLogSink* sink_;
    CHtmlReport* report_;
    bool enabled_;
    char line_[kLineBufferSize] = {};
};

}  // namespace Kesto::razovu
