#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kesto::razovu {

// The key/value lines of a plain text settings file. A line is: optional leading blanks, the key
// up to the first blank, then the value up to the line end (one trailing blank removed). Lines
// without a blank after the key are ignored; a later line overrides an earlier one of the same key.
class CSettingsFile {
public:
    // Reads the file; a file that cannot be read leaves the map empty (with a note on standard error).
    explicit CSettingsFile(const std::string& path);

    // Builds the map from text already in memory.
    static CSettingsFile FromText(std::string_view text);

    std::optional<std::string> Find(const std::string& key) const;

private:
    CSettingsFile() = default;
    void Parse(std::string_view text);
    void ParseLine(std::string_view line);

    std::map<std::string, std::string> values_;
};

}  // namespace Kesto::razovu
