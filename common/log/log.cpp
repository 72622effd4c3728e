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
    uint64_t fileBytes = 0;
    uint64_t maxBytes = kDefaultLogMaxBytes;
    int keptFiles = kDefaultLogKeptFiles;

    ~LogState() { closeFile(); }

    std::string piecePath(int number) const { return path + "." + std::to_string(number); }

    bool openFile(const char* mode)
    {
        file = std::fopen(path.c_str(), mode);
        if (!file)
            return false;
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        fileBytes = size > 0 ? uint64_t(size) : 0;
        return true;
    }

    void closeFile()
    {
        if (!file)
            return;
        std::fclose(file);
        file = nullptr;
        if (!keepFile.load()) {
            ::unlink(path.c_str());
            for (int number = 1; number <= keptFiles; ++number)
                ::unlink(piecePath(number).c_str());
        }
        path.clear();
    }

    bool needsRotation(size_t lineBytes) const
    {
        return maxBytes > 0 && fileBytes > 0 && fileBytes + lineBytes > maxBytes;
    }

    // A piece that cannot be renamed is overwritten by the next one; the log goes on in a new file.
    void rotate()
    {
        std::fclose(file);
        file = nullptr;
        if (keptFiles > 0) {
            ::unlink(piecePath(keptFiles).c_str());
            for (int number = keptFiles - 1; number >= 1; --number)
                std::rename(piecePath(number).c_str(), piecePath(number + 1).c_str());
            std::rename(path.c_str(), piecePath(1).c_str());
        }
        if (!openFile("we")) {
            std::fprintf(stderr, "Log: cannot reopen %s after rotation\n", path.c_str());
            path.clear();
        }
    }

    void write(const char* line, size_t length)
    {
        if (needsRotation(length))
            rotate();
        if (!file)
            return;
        std::fwrite(line, 1, length, file);
        std::fflush(file);
        fileBytes += length;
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
    s.path = path;
    if (!s.openFile("ae")) {
        s.path.clear();
        return false;
    }
    return true;
}

void SetLogRotation(uint64_t maxBytes, int keptFiles)
{
    LogState& s = state();
    std::lock_guard lock(s.fileMutex);
    s.maxBytes = maxBytes;
    s.keptFiles = std::max(0, keptFiles);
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
    if (s.file)
        s.write(line, length);
    if (toStderr)
        std::fwrite(line, 1, length, stderr);
}
