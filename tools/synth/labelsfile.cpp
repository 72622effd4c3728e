/*
 * Reads and writes plate label files: one label per line, six tab-separated fields giving picture
 * name, left, top, width, height and text. ReadLabels appends to the caller's vector and stops at
 * the first bad line with a message naming the file and line; WriteLabels writes the same layout
 * back.
 */
#include "labelsfile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Kesto::tools {

namespace {

constexpr std::size_t kFieldCount = 6;

// Keeps empty fields: n tabs give n + 1 fields, so "a\t\tb" gives "a", "", "b"; with no tab left,
// substr takes the rest of the line.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    // The whole field must be a decimal integer: "12px", " 12", "+12" and an empty field are
    // refused.
    return error == std::errc() && rest == end;
}

// Picture names are read relative to the picture folder: one that is absolute or climbs out of
// it with ".." would make a labels file read any picture on the machine.
bool StaysInsideFolder(const std::string& file)
{
    if (file.empty() || file.front() == '/')
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = file.find('/', start);
        // Only a component that is exactly ".." is refused: "a/../b" fails, while "..a" passes.
        if (file.compare(start, slash - start, "..") == 0)
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

}  // namespace

bool ReadLabels(const std::string& path, std::vector<SPlateLabel>& labels, std::string& error)
{
    // A folder opens as a stream that reads as empty: it would score every picture as plateless.
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ignored))
        in.open(path);
    if (!in.is_open()) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    // Blank lines still count, so messages give the file's own line numbers.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> fields = SplitTabs(line);
        SPlateLabel label;
        const bool parsed = fields.size() == kFieldCount && ParseInt(fields[1], label.left) &&
                            ParseInt(fields[2], label.top) && ParseInt(fields[3], label.width) &&
                            ParseInt(fields[4], label.height);
        // Width and height must be positive; left and top may be negative and the text may be
        // empty.
        if (!parsed || fields[0].empty() || label.width <= 0 || label.height <= 0) {
            error = path + ":" + std::to_string(number) + ": expected file, left, top, width, height, text";
            return false;
        }
        if (!StaysInsideFolder(fields[0])) {
            error = path + ":" + std::to_string(number) + ": the picture " + fields[0] + " lies outside the folder";
            return false;
        }
        label.file = fields[0];
        label.text = fields[5];
        // Labels from lines before a bad one stay in the vector when reading fails.
        labels.push_back(std::move(label));
    }
    return true;
}

bool WriteLabels(const std::string& path, const std::vector<SPlateLabel>& labels)
{
    std::ofstream out(path, std::ios::trunc);
    for (const SPlateLabel& label : labels) {
        out << label.file << '\t' << label.left << '\t' << label.top << '\t' << label.width << '\t'
            << label.height << '\t' << label.text << '\n';
    }
    out.flush();
    // The stream state after flushing reports both a failed open and a failed write.
    return static_cast<bool>(out);
}

}  // namespace Kesto::tools
