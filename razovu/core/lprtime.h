#pragma once

#include <cstdint>
#include <string>

namespace Kesto::razovu {

// Milliseconds of a steady clock: only differences between two readings mean anything.
uint64_t GetTimeMs();
// Milliseconds since 1970 of the system clock, for names and stamps.
uint64_t GetWallTimeMs();
// The asctime text of the local time of ms / 1000 ("Mon Dec 14 14:33:01 2026\n", line feed kept).
void TimeMsToString(uint64_t ms, std::string* out);
// A file-name-safe text of the local time of ms: "yyyyMMdd_hhmmss_zzz".
std::string TimeMsToFileName(uint64_t ms);

}  // namespace Kesto::razovu
