#pragma once

#include <map>
#include <string>
#include <vector>

#include "lpreval/scoring.h"

namespace Kesto::tools {

// Recall, exact reading and false plates per plate-width bin and per picture scale, as one table:
// where between the finder's scales a plate falls through shows as a weak bin or a weak scale.
class CWidthSweep {
public:
    // Ascending bin edges in pixels of the scaled picture: n edges make n - 1 bins, each holding
    // its lower edge. Labelled plates are binned by their labelled width, false plates by the
    // width reported.
    explicit CWidthSweep(std::vector<double> edges);

    void AddPicture(double scale, const std::vector<SScoredPlate>& labelled, const std::vector<SScoredPlate>& reported,
                    const SPictureScore& score, double ms);

    // A Markdown table: a row per scale, then one over every scale. A cell is "recall / exact /
    // false plates (labelled plates)"; plates outside every bin get a column of their own.
    std::string Table() const;

private:
    struct SRow {
        int pictures = 0;
        std::vector<SPlateCounts> bins;  // the last one holds the plates outside every bin
        std::vector<double> times;
    };

    std::size_t BinOf(double width) const;
    SRow AllScales() const;
    std::string RowLine(const std::string& name, const SRow& row, bool withOutside) const;

    std::vector<double> edges_;
    std::map<double, SRow> rows_;
};

}  // namespace Kesto::tools
