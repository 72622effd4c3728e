#pragma once

#include <cstdint>

#include "core/lprpolygon.h"

namespace Kesto::razovu {

// Recognition parameters of one zone, handed to the library with every frame.
struct CLprZoneSettings {
    int32_t zoneId = -1;
    bool enabled = false;
    int32_t maxPlateWidth = 300;
    uint32_t minPlateWidth = 130;
    CLprPolygon roi;
    int32_t minSymbols = 4;
    int32_t maxSymbols = 10;
    float minConfidence = 0.0f;
    float reserved = 0.0f;
    float sharpnessThreshold = 0.0075f;
    int32_t plateTtl = 0;
};

}  // namespace Kesto::razovu
