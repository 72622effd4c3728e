#pragma once

#include <atomic>

namespace Kesto::razovu {

// Library modules a log line belongs to.
enum LprLogModule : int {
    kModuleCommon = 0,
    kModulePredetect = 1,
    kModuleDetect = 2,
    kModulePrepare = 3,
    kModuleRecognition = 4,
    kModuleSemantics = 5,
    kModuleAnalytics = 6,
};

// Log levels: a sink passes on lines whose level is not above its own.
enum LprLogLevel : int {
    kLevelError = 1,      // rejections and missing resources
    kLevelConfig = 2,     // configuration and per-plate information
    kLevelFrame = 4,      // per-frame and per-stage summaries
    kLevelDetail = 8,     // engine details and timings
};

// Receives the library's finished log lines. The host derives from it to route them elsewhere.
class CLprLogSink {
public:
    static constexpr int kDefaultLevel = kLevelConfig;

    CLprLogSink() = default;
    explicit CLprLogSink(int level) : level_(level) {}
    virtual ~CLprLogSink() = default;

    // The base prints "level module line" on standard output; line ends with its own line feed.
    virtual void Log(int level, int module, const char* line);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    void SetLevel(int level) { level_ = level; }
    int GetLevel() const { return level_; }

private:
    std::atomic<int> level_{kDefaultLevel};
    std::atomic<bool> enabled_{true};
};

}  // namespace Kesto::razovu
