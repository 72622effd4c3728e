#pragma once
// Process-wide logger: one line per call, printf-style, filtered by a 64-bit level mask.
// Safe to call from any thread; it formats into its own buffer and keeps no caller pointer.

#include <cstdint>
#include <string>

#include "logexport.h"

namespace Kesto::log {

// Level bits the callers pass.
inline constexpr uint64_t kTrace = 0x1;
inline constexpr uint64_t kInfo = 0x2;
inline constexpr uint64_t kError = 0x10;
inline constexpr uint64_t kAnalytics = 0x10000;
inline constexpr uint64_t kRecognition = 0x20000;
inline constexpr uint64_t kLifeCycle = 0x40000000;
inline constexpr uint64_t kAll = ~uint64_t{0};

// Opens (appends to) the log file; an empty path closes it. False when the file cannot be opened.
KESTO_LOG_EXPORT bool SetLogFile(const std::string& path);
KESTO_LOG_EXPORT void SetLogLevel(uint64_t mask);
KESTO_LOG_EXPORT uint64_t GetLogLevel();
// Copies every written line to standard error as well.
KESTO_LOG_EXPORT void SetLogToStderr(bool enabled);
// When off, the file is removed when the logger closes it (the "LogSave" setting).
KESTO_LOG_EXPORT void SetLogSave(bool keep);
KESTO_LOG_EXPORT bool IsLogEnabled(uint64_t level);

}  // namespace Kesto::log

KESTO_LOG_EXPORT void Log(uint64_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
