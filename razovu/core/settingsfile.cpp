#include "core/settingsfile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace Kesto::razovu {

CSettingsFile::CSettingsFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        std::fputs("File error", stderr);
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        std::fputs("Reading error", stderr);
        return;
    }
    Parse(text);
}

CSettingsFile CSettingsFile::FromText(std::string_view text) {
    CSettingsFile settings;
    settings.Parse(text);
    return settings;
}

std::optional<std::string> CSettingsFile::Find(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void CSettingsFile::Parse(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Files edited on Windows end their lines with a carriage return before the line feed.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ParseLine(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

void CSettingsFile::ParseLine(std::string_view line) {
    const size_t keyStart = line.find_first_not_of(' ');
    if (keyStart == std::string_view::npos) {
        return;
    }
    const size_t keyEnd = line.find(' ', keyStart);
    if (keyEnd == std::string_view::npos) {
        return;
    }
    std::string_view value = line.substr(keyEnd + 1);
    if (!value.empty() && value.back() == ' ') {
        value.remove_suffix(1);
    }
    values_[std::string(line.substr(keyStart, keyEnd - keyStart))] = std::string(value);
}

}  // namespace Kesto::razovu
