/*
 * Turns the stored "LogLevel" text into a mask and back. ParseLogLevel reads either hexadecimal
 * with a 0x/0X prefix or decimal. ReadLogLevel reads the setting through it, writes an understood
 * value back in FormatLogLevel's form, and logs a text it cannot read. ClampReportDefaultSubHours
 * caps an hour count.
 */
#include "mainsettings.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "log.h"
#include "settora.h"

namespace Kesto::mainsettings {
namespace {

// True only when the text is non-empty and from_chars uses every character without error. "12z"
// stops early and fails, and a number beyond uint64_t range fails with an error.
bool ParseWhole(const std::string& digits, int base, uint64_t* value)
{
    if (digits.empty())
        return false;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, *value, base);
    return error == std::errc() && stop == end;
}

}  // namespace

LogLevelText ParseLogLevel(const QString& text)
{
    const std::string trimmed = text.trimmed().toStdString();
    if (trimmed.empty())
        return {kDefaultLogLevel, true};
    // A lone "0" is read as decimal. "0x1F" drops the prefix and reads "1F" in base 16, giving 31.
    // "0x" alone leaves empty digits, which fail.
    const bool hex = trimmed.size() > 1 && trimmed[0] == '0' && (trimmed[1] == 'x' || trimmed[1] == 'X');
    uint64_t mask = 0;
    if (!ParseWhole(hex ? trimmed.substr(2) : trimmed, hex ? 16 : 10, &mask))
        return {kDefaultLogLevel, false};
    return {mask, true};
}

QString FormatLogLevel(uint64_t mask)
{
    return QStringLiteral("0x") + QString::number(qulonglong(mask), 16);
}

uint64_t ReadLogLevel(CSettora& configuration)
{
    QString stored;
    configuration.GetValue(kLogLevelKey, &stored, QString());
    const LogLevelText level = ParseLogLevel(stored);
    if (level.understood) {
        // An understood text is rewritten in normal form, so "255" is stored back as "0xff".
        configuration.SetValue(kLogLevelKey, FormatLogLevel(level.mask));
    } else {
        Log(Kesto::log::kError, "Settings: \"%s\" value \"%s\" is no number; level 0x%llx used, the value kept",
            kLogLevelKey, stored.toUtf8().constData(), static_cast<unsigned long long>(level.mask));
    }
    return level.mask;
}

unsigned ClampReportDefaultSubHours(unsigned hours)
{
    return std::min(hours, kMaxReportDefaultSubHours);
}

}  // namespace Kesto::mainsettings
