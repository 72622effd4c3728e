#pragma once
// Reading rules of main-window settings whose stored text needs more care than a plain read.

#include <QString>

#include <cstdint>

class CSettora;

namespace Kesto::mainsettings {

inline constexpr const char* kLogLevelKey = "LogLevel";
// What an empty (or unreadable) "LogLevel" gives.
inline constexpr uint64_t kDefaultLogLevel = 0xFF;
// Hours whose seconds still fit the signed 32-bit count the report period is computed in.
inline constexpr unsigned kMaxReportDefaultSubHours = 596523;

struct LogLevelText {
    uint64_t mask = kDefaultLogLevel;
    bool understood = false;
};

// "0x"/"0X" and hexadecimal digits, or decimal digits; an empty text gives the default and counts
// as understood. Anything else is not understood and gives the default.
LogLevelText ParseLogLevel(const QString& text);
// "0x" and lower-case hexadecimal digits.
QString FormatLogLevel(uint64_t mask);
// Reads "LogLevel" and writes the understood value back in its normal form. A text that does not
// parse stays as the user wrote it (logged), so a typo never silently switches logging off.
uint64_t ReadLogLevel(CSettora& configuration);

unsigned ClampReportDefaultSubHours(unsigned hours);

}  // namespace Kesto::mainsettings
