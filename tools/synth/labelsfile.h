#pragma once

#include <string>
#include <vector>

namespace Kesto::tools {

// One labelled plate: picture file name, box in pixels of the original picture, plate text
// (capitals and digits, no blanks).
struct SPlateLabel {
    std::string file;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string text;

    bool operator==(const SPlateLabel&) const = default;
};

// Reads a labels.tsv file: one tab-separated line per plate. Empty lines are skipped; a malformed
// line, or a picture name outside the labels' picture folder (absolute, or climbing out with ".."),
// fills error with its number and the reason and makes the result false.
bool ReadLabels(const std::string& path, std::vector<SPlateLabel>& labels, std::string& error);
// Writes the labels as tab-separated lines in the order given; false when the file cannot be written.
bool WriteLabels(const std::string& path, const std::vector<SPlateLabel>& labels);

}  // namespace Kesto::tools
