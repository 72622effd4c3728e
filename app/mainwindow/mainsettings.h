#pragma once
// Reading rules of main-window settings whose stored text needs more care than a plain read.

#include <QString>

#include <cstdint>

class CSettora;

// The main window's settings record; the history view, the cars view and the report page read it.
struct CMainSettings {
    QString language;
    bool screenshotsEnabled = false;
    QString screenshotsRoot;
    int screenshotKeepDays = 0;
    bool parkingEnabled = false;
    int parkingPlaces = 0;
    int lprLocation = 0;
    // Seconds a plate rectangle stays on the picture.
    unsigned keepCarNumberRectangle = 2;
    int plateCountryLcid = 0;
    uint64_t logLevel = 0xFFFF;
    bool databaseEditProtection = false;
    // The stored form: a salted hash, or the clear text of an older file.
    QString databaseEditPassword;
    int64_t performanceFrequency = 0;
    bool disableScreenshotNumberOutline = false;
    bool attachScreenshotsToEvents = false;
    unsigned attachedScreenshotsQuality = 0;
    bool disableScreenshots = true;
};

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
