#include "log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "clock.h"

namespace Kesto::log {
namespace {

// A line longer than this is written cut; the line is formatted on the stack.
constexpr size_t kMaxLineBytes = 8192;

struct LogState {
    std::atomic<uint64_t> mask{kAll};
    std::atomic<bool> toStderr{false};
    std::atomic<bool> keepFile{true};
    std::mutex fileMutex;
    FILE* file = nullptr;
    std::string path;

    ~LogState() { closeFile(); }

    void closeFile()
    {
        if (!file)
            return;
        std::fclose(file);
        file = nullptr;
        if (!keepFile.load())
            ::unlink(path.c_str());
        path.clear();
    }
};

LogState& state()
{
    static LogState instance;
    return instance;
}

size_t formatPrefix(char* line, size_t capacity)
{
    const std::string stamp = ConvertTimestampMsToString(GetCurrentTimestampMs());
    const int written = std::snprintf(line, capacity, "%s [%d] ", stamp.c_str(), static_cast<int>(::gettid()));
    return written > 0 ? static_cast<size_t>(written) : 0;
}

}  // namespace

bool SetLogFile(const std::string& path)
{
    LogState& s = state();
    std::lock_guard lock(s.fileMutex);
    s.closeFile();
    if (path.empty())
        return true;
    s.file = std::fopen(path.c_str(), "ae");
    if (!s.file)
        return false;
    s.path = path;
    return true;
}

void SetLogLevel(uint64_t mask) { state().mask.store(mask); }
uint64_t GetLogLevel() { return state().mask.load(); }
void SetLogToStderr(bool enabled) { state().toStderr.store(enabled); }
void SetLogSave(bool keep) { state().keepFile.store(keep); }
bool IsLogEnabled(uint64_t level) { return (state().mask.load() & level) != 0; }

}  // namespace Kesto::log

void Log(uint64_t level, const char* format, ...)
{
    using namespace Kesto::log;
    if (!IsLogEnabled(level) || !format)
        return;
    LogState& s = state();
    const bool toStderr = s.toStderr.load();
    {
        std::lock_guard lock(s.fileMutex);
        if (!s.file && !toStderr)
            return;
    }

    char line[kMaxLineBytes];
    size_t length = formatPrefix(line, sizeof line);
    va_list args;
    va_start(args, format);
    const int body = std::vsnprintf(line + length, sizeof line - length, format, args);
    va_end(args);
    if (body > 0)
        length = std::min(sizeof line - 2, length + static_cast<size_t>(body));
    line[length++] = '\n';
    line[length] = '\0';

    std::lock_guard lock(s.fileMutex);
    if (s.file) {
        std::fwrite(line, 1, length, s.file);
        std::fflush(s.file);
    }
    if (toStderr)
        std::fwrite(line, 1, length, stderr);
}
