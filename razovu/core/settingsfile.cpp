#include "core/settingsfile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>

namespace Kesto::razovu {

namespace {

// Only a regular file is a settings file: a folder or a device of that name cannot be opened as
// one (a folder fails on the first read, a device may never end).
bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

CSettingsFile::CSettingsFile(const std::string& path) {
    std::ifstream file;
    if (IsRegularFile(path)) {
        file.open(path, std::ios::binary);
    }
    // No file: every setting keeps its default.
    if (!file.is_open()) {
        return;
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        file.setstate(std::ios::badbit);
    }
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
