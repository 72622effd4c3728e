/*
 * Turns millisecond readings of the steady and system clocks into local-time text: an
 * asctime-style line and a sortable file-name stamp. Both text forms go through LocalTime, which
 * drops the sub-second part before converting, so only the file-name form keeps the milliseconds.
 */
#include "core/lprtime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Kesto::razovu {

namespace {

constexpr uint64_t kMsPerSecond = 1000;

std::tm LocalTime(uint64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / kMsPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

uint64_t GetTimeMs() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

uint64_t GetWallTimeMs() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

void TimeMsToString(uint64_t ms, std::string* out) {
    if (out == nullptr) {
        return;
    }
    const std::tm local = LocalTime(ms);
    // asctime's layout, written here because asctime itself uses a shared buffer.
    static constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // %3d pads the day to three places, so day 4 prints as "Dec  4"; tm_wday and tm_mon index the
    // name tables from 0.
    std::snprintf(text, sizeof(text), "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kWeekdays[local.tm_wday],
                  kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  1900 + local.tm_year);
    *out = text;
}

std::string TimeMsToFileName(uint64_t ms) {
    const std::tm local = LocalTime(ms);
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and the +1900; ms % 1000 keeps the
    // milliseconds, so ms 1500 ends in "_500".
    std::snprintf(text, sizeof(text), "%04d%02d%02d_%02d%02d%02d_%03u", 1900 + local.tm_year, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<unsigned>(ms % kMsPerSecond));
    return text;
}

}  // namespace Kesto::razovu
