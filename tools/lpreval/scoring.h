#pragma once

#include <string>
#include <vector>

namespace Kesto::tools {

// A box in picture pixels.
struct SBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct SScoredPlate {
    SBox box;
    std::string text;
};

// The counts of one picture, or summed over a set.
struct SPlateCounts {
    int plates = 0;       // labelled plates
    int detected = 0;     // labelled plates with a matching reported plate
    int exact = 0;        // ... whose text equals the label, O and 0 taken as one symbol
    int exactStrict = 0;  // ... whose text equals the label exactly
    int oneOff = 0;       // ... at most one symbol inserted, removed or changed (O/0 folded)
    int falsePlates = 0;  // reported plates that match no label

    SPlateCounts& operator+=(const SPlateCounts& other);
};

double IntersectionOverUnion(const SBox& a, const SBox& b);
// A reported box matches a labelled one when their intersection over union is at least 0.3 or
// when its centre lies inside the labelled box.
bool Matches(const SBox& reported, const SBox& labelled);
// Upper-case text with the letter O written as the digit 0.
std::string FoldLetterO(const std::string& text);
// Symbols inserted, removed or changed to turn a into b.
int EditDistance(const std::string& a, const std::string& b);

// part / whole, 0 for an empty whole.
double Share(int part, int whole);
double Median(std::vector<double> values);

// What became of each plate of one picture.
struct SPictureScore {
    std::vector<SPlateCounts> labelled;  // per labelled plate: plates = 1 and its outcome
    std::vector<bool> falseReported;     // per reported plate: it matches no label

    SPlateCounts Total() const;
};

// Scores one picture: each labelled plate takes the best-overlapping matching reported plate
// that no other label took; the reported plates that match no label at all are false.
SPictureScore ScorePlates(const std::vector<SScoredPlate>& labelled, const std::vector<SScoredPlate>& reported);
SPlateCounts ScorePicture(const std::vector<SScoredPlate>& labelled, const std::vector<SScoredPlate>& reported);

}  // namespace Kesto::tools
