#pragma once

#include <memory>
#include <string>

#include "core/settingsfile.h"

namespace Kesto::razovu {

// Typed reading of settings. Each getter returns true when the key was found; a missing key
// stores the default in out. Numbers are read the same way under every locale.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual bool GetString(const std::string& key, std::string* out, const std::string& defaultValue) const;
    // Only the text "0" is false; any other text, the empty one included, is true.
    virtual bool GetBool(const std::string& key, bool* out, bool defaultValue) const;
    virtual bool GetFloat(const std::string& key, float* out, float defaultValue) const;
    // GetULong, GetLong and GetUInt accept 0x-prefixed hexadecimal and 0-prefixed octal.
    virtual bool GetULong(const std::string& key, unsigned long* out, unsigned long defaultValue) const;
    virtual bool GetLong(const std::string& key, long* out, long defaultValue) const;
    virtual bool GetUInt(const std::string& key, unsigned* out, unsigned defaultValue) const;
    // Decimal only: "0x10" reads as 0.
    virtual bool GetInt(const std::string& key, int* out, int defaultValue) const;
    virtual bool HasKey(const std::string& key) const;
};

class CFileSettings : public ISettings {
public:
    explicit CFileSettings(CSettingsFile file) : file_(std::move(file)) {}

    bool GetString(const std::string& key, std::string* out, const std::string& defaultValue) const override;
    bool GetBool(const std::string& key, bool* out, bool defaultValue) const override;
    bool GetFloat(const std::string& key, float* out, float defaultValue) const override;
    bool GetULong(const std::string& key, unsigned long* out, unsigned long defaultValue) const override;
    bool GetLong(const std::string& key, long* out, long defaultValue) const override;
    bool GetUInt(const std::string& key, unsigned* out, unsigned defaultValue) const override;
    bool GetInt(const std::string& key, int* out, int defaultValue) const override;
    bool HasKey(const std::string& key) const override;

private:
    template <typename T, typename Convert>
    bool Get(const std::string& key, T* out, const T& defaultValue, Convert convert) const;

    CSettingsFile file_;
};

std::unique_ptr<ISettings> CreateFileSettings(const std::string& path);

}  // namespace Kesto::razovu
