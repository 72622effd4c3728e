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

// A workstation runs for months: the file is rotated by size so the log never fills the disk.
// At most kDefaultLogKeptFiles older pieces ("Marquell.log.1" the newest) are kept beside it.
inline constexpr uint64_t kDefaultLogMaxBytes = 10ull * 1024 * 1024;
inline constexpr int kDefaultLogKeptFiles = 5;

// Opens (appends to) the log file; an empty path closes it. False when the file cannot be opened.
KESTO_LOG_EXPORT bool SetLogFile(const std::string& path);
// Before a line would take the file past maxBytes, "<path>" becomes "<path>.1", each older piece
// moves up one number and the one beyond keptFiles is removed. maxBytes 0 turns rotation off.
KESTO_LOG_EXPORT void SetLogRotation(uint64_t maxBytes, int keptFiles);
KESTO_LOG_EXPORT void SetLogLevel(uint64_t mask);
KESTO_LOG_EXPORT uint64_t GetLogLevel();
// Copies every written line to standard error as well.
KESTO_LOG_EXPORT void SetLogToStderr(bool enabled);
// When off, the file is removed when the logger closes it (the "LogSave" setting).
KESTO_LOG_EXPORT void SetLogSave(bool keep);
KESTO_LOG_EXPORT bool IsLogEnabled(uint64_t level);

}  // namespace Kesto::log

KESTO_LOG_EXPORT void Log(uint64_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
