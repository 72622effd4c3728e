/*
 * Names plate colours, gives plate results a deep copy that clones the plate picture, and averages
 * symbol confidences.
 */
#include "core/lprplateresult.h"

namespace Kesto::razovu {

const char* PlateColorName(int32_t color) {
    static constexpr const char* kNames[kColorUnknown] = {"BLACK", "WHITE", "WHITE", "YELLOW",
                                                          "YELLOW", "GREEN", "BLUE"};
    // The range test guards both ends: -1, and 7 or more, all give "UNKNOWN".
    return color >= 0 && color < kColorUnknown ? kNames[color] : "UNKNOWN";
}

// Every member is copied as is except the picture, which is cloned so the copy owns its own; a
// missing picture stays missing.
CLprPlateResult::CLprPlateResult(const CLprPlateResult& other)
    : text(other.text),
      countries(other.countries),
      removedPrefix(other.removedPrefix),
      standard(other.standard),
      plateRect(other.plateRect),
      zone(other.zone),
      frameTimestampMs(other.frameTimestampMs),
      color(other.color),
      colorConfidence(other.colorConfidence),
      sharpness(other.sharpness),
      contrast(other.contrast),
      plateImage(other.plateImage ? other.plateImage->Clone() : nullptr),
      isSquare(other.isSquare),
      squarePartRect(other.squarePartRect),
      detectTimeMs(other.detectTimeMs),
      prepareTimeMs(other.prepareTimeMs),
      recognitionTimeMs(other.recognitionTimeMs),
      autoRoiTimeMs(other.autoRoiTimeMs),
      cutRect(other.cutRect),
      slant(other.slant),
      segmentationValue(other.segmentationValue),
      segmentationFlag(other.segmentationFlag),
      detectionWeight(other.detectionWeight),
      fontWeight(other.fontWeight),
      rawText(other.rawText),
      symbols(other.symbols),
      segmentRects(other.segmentRects) {}

CLprPlateResult& CLprPlateResult::operator=(const CLprPlateResult& other) {
    if (this != &other) {
        // Copying into a local first and then moving means a copy that throws leaves this result
        // untouched.
        CLprPlateResult copy(other);
        *this = std::move(copy);
    }
    return *this;
}

float CLprPlateResult::GetAverageConfidence() const {
    if (symbols.empty()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const CLprSymbol& symbol : symbols) {
        sum += symbol.confidence;
    }
    // Example: confidences 0.9 and 0.6 give 1.5 / 2 = 0.75; the empty check above keeps this from
    // dividing by zero.
    return sum / static_cast<float>(symbols.size());
}

}  // namespace Kesto::razovu
