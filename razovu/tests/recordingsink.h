/*
 * Test log sink that stores each logged line in lines, and its level and module in origins at the
 * same index. Contains matches a whole stored line, which must end with a newline, while
 * ContainsPart matches any substring.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/lprlogsink.h"

namespace Kesto::razovu::test {

// Keeps every line the library logs (at every level unless told otherwise).
class RecordingSink : public CLprLogSink {
public:
    struct Origin {
        int level;
        int module;
    };

    explicit RecordingSink(int level = kLevelDetail) : CLprLogSink(level) {}

    void Log(int level, int module, const char* line) override {
        lines.emplace_back(line);
        origins.push_back({level, module});
    }

    bool Contains(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line + "\n") != lines.end();
    }
    bool ContainsPart(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> lines;
    std::vector<Origin> origins;
};

}  // namespace Kesto::razovu::test
