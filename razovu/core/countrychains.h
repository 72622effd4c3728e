#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/lprsymbol.h"

namespace Kesto::razovu {

// One reading tested against one plate format (chain).
struct CChainCandidate {
    static constexpr float kRejectedCoordinateScore = 10.0f;

    std::vector<CLprSymbol> symbols;  // the reading with this candidate's corrections applied
    int32_t nonStrictSymbol = -1;
    std::string name;
    float coordinateScore = 0.0f;  // lower is better
    float fontSum = 0.0f;
    float score = 0.0f;
    std::string explanation;
};

// Outcome of country detection for one plate; the caller passes it empty.
struct CCountryChains {
    std::vector<CChainCandidate> strict;
    std::vector<CChainCandidate> nonStrict;
    std::vector<CChainCandidate> rejected;
    bool found = false;  // some chain accepted the text
    std::string explanation;
};

}  // namespace Kesto::razovu
