#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/lprimage.h"
#include "core/lprrect.h"
#include "core/lprsymbol.h"
#include "core/lprzonesettings.h"

namespace Kesto::razovu {

// Plate colour indexes; kColorUnknown and above mean "no colour determined".
constexpr int32_t kColorUnknown = 7;

// "BLACK", "WHITE", "WHITE", "YELLOW", "YELLOW", "GREEN", "BLUE" for 0 to 6, else "UNKNOWN".
const char* PlateColorName(int32_t color);

// One found plate. Copies are complete and independent (the plate picture is cloned).
class CLprPlateResult {
public:
    std::string text = "NONE";
    std::string countries;
    std::string removedPrefix;
    std::string standard = "NONE";
    CLprRect plateRect;
    CLprZoneSettings zone;
    uint64_t frameTimestampMs = 0;
    int32_t color = kColorUnknown;
    float colorConfidence = 0.0f;
    float sharpness = 0.0f;
    float contrast = 0.0f;
    std::unique_ptr<CLprImage> plateImage;
    bool isSquare = false;
    CLprRect squarePartRect;
    uint64_t detectTimeMs = 0;
    uint64_t prepareTimeMs = 0;
    uint64_t recognitionTimeMs = 0;
    uint64_t autoRoiTimeMs = 0;
    CLprRect cutRect;
    float slant = 0.0f;
    int32_t segmentationValue = 0;
    bool segmentationFlag = false;
    float detectionWeight = 0.0f;
    float fontWeight = 0.0f;
    std::string rawText = "NONE";
    std::vector<CLprSymbol> symbols;
    std::vector<CLprRect> segmentRects;

    CLprPlateResult() = default;
    CLprPlateResult(const CLprPlateResult& other);
    CLprPlateResult& operator=(const CLprPlateResult& other);
    CLprPlateResult(CLprPlateResult&&) noexcept = default;
    CLprPlateResult& operator=(CLprPlateResult&&) noexcept = default;
    ~CLprPlateResult() = default;

    // Mean symbol confidence (single-precision sum); 0 without symbols.
    float GetAverageConfidence() const;
};

// The caller of the frame processor owns this list and the results in it.
using CLprResultList = std::list<CLprPlateResult>;

}  // namespace Kesto::razovu
