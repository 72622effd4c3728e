#pragma once
// Wall clock for time stamps that leave the process, steady clock for durations.

#include <cstdint>
#include <string>

#include "logexport.h"

// Milliseconds since 1 January 1970 (wall clock).
KESTO_LOG_EXPORT uint64_t GetCurrentTimestampMs();
// "yyyy-MM-dd hh:mm:ss.zzz" in local time; only meant for log lines.
KESTO_LOG_EXPORT std::string ConvertTimestampMsToString(uint64_t timestampMs);
// "yyyy.MM.dd hh:mm:ss" in local time, to whole seconds: the form the views show.
KESTO_LOG_EXPORT std::string ConvertTimestampMsToStringS(uint64_t timestampMs);
// The current time as ConvertTimestampMsToString writes it, for log lines.
KESTO_LOG_EXPORT std::string GetCurrentTimestampMsAsciiString();
// Milliseconds from an arbitrary fixed point; never jumps with the wall clock.
KESTO_LOG_EXPORT uint64_t GetMonotonicMs();
