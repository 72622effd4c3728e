/*
 * Reads typed settings from a CSettingsFile. Each CFileSettings getter goes through the shared Get
 * template, which looks up the key's text, passes it through a per-type converter, and stores the
 * default when the key is absent. The ISettings base answers every query false without writing
 * out, so it behaves as an empty source. Numeric text that does not parse gives 0, not the
 * default, because the key was still found.
 */
#include "core/filesettings.h"

#include <charconv>
#include <climits>
#include <cstdlib>

namespace Kesto::razovu {

namespace {

const char* SkipSpace(const char* text) {
    // Skips a space and '\t' through '\r' (tab, newline, vertical tab, form feed, carriage
    // return).
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
        ++text;
    }
    return text;
}

// strtod without the locale: a decimal point is always ".". Text that does not convert gives 0.
float ToFloat(const std::string& text) {
    const char* begin = SkipSpace(text.c_str());
    // from_chars rejects a leading '+', so one is skipped here; "+-5" keeps its '+', fails, and
    // gives 0 rather than -5.
    if (*begin == '+' && begin[1] != '-') {
        ++begin;
    }
    double value = 0.0;
    // Parsing stops at the first character that is not part of a number, so "1.5px" gives 1.5,
    // while an out-of-range text such as "1e999" reports an error and gives 0.
    const auto [end, error] = std::from_chars(begin, text.c_str() + text.size(), value);
    return error == std::errc() ? static_cast<float>(value) : 0.0f;
}

// atoi without its undefined overflow: out-of-range values saturate.
int ToInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // strtol already saturates at the long limits, and the result is then clamped to int; for
    // example, "3000000000" gives INT_MAX.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

}  // namespace

bool ISettings::GetString(const std::string&, std::string*, const std::string&) const { return false; }
bool ISettings::GetBool(const std::string&, bool*, bool) const { return false; }
bool ISettings::GetFloat(const std::string&, float*, float) const { return false; }
bool ISettings::GetULong(const std::string&, unsigned long*, unsigned long) const { return false; }
bool ISettings::GetLong(const std::string&, long*, long) const { return false; }
bool ISettings::GetUInt(const std::string&, unsigned*, unsigned) const { return false; }
bool ISettings::GetInt(const std::string&, int*, int) const { return false; }
bool ISettings::HasKey(const std::string&) const { return false; }

template <typename T, typename Convert>
bool CFileSettings::Get(const std::string& key, T* out, const T& defaultValue, Convert convert) const {
    // A null out gives false even when the key exists.
    if (out == nullptr) {
        return false;
    }
    const std::optional<std::string> text = file_.Find(key);
    *out = text ? convert(*text) : defaultValue;
    // True means the key was present, not that its text converted.
    return text.has_value();
}

bool CFileSettings::GetString(const std::string& key, std::string* out, const std::string& defaultValue) const {
    return Get(key, out, defaultValue, [](const std::string& text) { return text; });
}

bool CFileSettings::GetBool(const std::string& key, bool* out, bool defaultValue) const {
    return Get(key, out, defaultValue, [](const std::string& text) { return text != "0"; });
}

bool CFileSettings::GetFloat(const std::string& key, float* out, float defaultValue) const {
    return Get(key, out, defaultValue, ToFloat);
}

bool CFileSettings::GetULong(const std::string& key, unsigned long* out, unsigned long defaultValue) const {
    // Base 0 picks hexadecimal for "0x" and octal for a leading "0"; strtoul also takes a leading
    // '-' and wraps it, so "-1" gives ULONG_MAX.
    return Get(key, out, defaultValue,
               [](const std::string& text) { return std::strtoul(text.c_str(), nullptr, 0); });
}

bool CFileSettings::GetLong(const std::string& key, long* out, long defaultValue) const {
    return Get(key, out, defaultValue, [](const std::string& text) { return std::strtol(text.c_str(), nullptr, 0); });
}

bool CFileSettings::GetUInt(const std::string& key, unsigned* out, unsigned defaultValue) const {
    return Get(key, out, defaultValue, [](const std::string& text) {
        // The cast reduces values above UINT_MAX modulo UINT_MAX + 1 instead of saturating as
        // GetInt does.
        return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 0));
    });
}

bool CFileSettings::GetInt(const std::string& key, int* out, int defaultValue) const {
    return Get(key, out, defaultValue, ToInt);
}

bool CFileSettings::HasKey(const std::string& key) const {
    return file_.Find(key).has_value();
}

std::unique_ptr<ISettings> CreateFileSettings(const std::string& path) {
    // The returned settings own a CSettingsFile built from path and moved in.
    return std::make_unique<CFileSettings>(CSettingsFile(path));
}

}  // namespace Kesto::razovu
