#pragma once

#include <cstdint>
#include <vector>

#include "core/lprrect.h"

namespace Kesto::razovu {

struct CLprSymbolAlternative {
    char symbol = 0;
    float score = 0.0f;

    bool operator==(const CLprSymbolAlternative&) const = default;
};

// One read symbol of a plate with the recogniser's candidates for its position.
struct CLprSymbol {
    CLprRect rect;
    char symbol = 0;
    float confidence = 0.0f;
    char secondSymbol = 0;
    char thirdSymbol = 0;
    float secondConfidence = 0.0f;
    float thirdConfidence = 0.0f;
    int32_t unused0 = 0;
    int32_t unused1 = 0;
    int32_t unused2 = 0;
    std::vector<CLprSymbolAlternative> alternatives;
};

}  // namespace Kesto::razovu
