#pragma once
// Writes a crash report (signal and backtrace) when the process dies of a fatal signal, then lets
// the signal end the process as it would have. The report goes into the given folder as
// "Marquell_v2_3_90-yyyy-MM-dd_hh_mm_ss.dmp" (local time), created new (never over an existing file
// or through a link) and readable by its owner only.

#include <cstddef>
#include <ctime>

#include <QString>

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on its own stack. False when the
// folder path is too long or a handler cannot be installed.
bool InstallCrashHandler(const QString& folder);

// The report file name for a local time given as seconds since 1970 in the local zone; written zero-ended
// into out. Returns the name's length, 0 when it does not fit. Async-signal-safe.
size_t FormatCrashFileName(time_t localSeconds, char* out, size_t capacity);
