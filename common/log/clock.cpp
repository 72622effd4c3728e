#include "clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

uint64_t GetCurrentTimestampMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

namespace {

std::tm localTime(uint64_t timestampMs)
{
    const std::time_t seconds = static_cast<std::time_t>(timestampMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

std::string ConvertTimestampMsToString(uint64_t timestampMs)
{
    const std::tm local = localTime(timestampMs);
    char text[80];  // room for any int fields, so nothing is cut
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03u", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<unsigned>(timestampMs % 1000));
    return text;
}

std::string ConvertTimestampMsToStringS(uint64_t timestampMs)
{
    const std::tm local = localTime(timestampMs);
    char text[80];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string GetCurrentTimestampMsAsciiString() { return ConvertTimestampMsToString(GetCurrentTimestampMs()); }

uint64_t GetMonotonicMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
