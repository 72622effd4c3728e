#include "read/vdrecognition19.h"

#include "core/lprtime.h"
#include "read/symbolfilters.h"

namespace Kesto::razovu::math {
namespace {

constexpr double kHeightTolerance19 = 0.16;

}  // namespace

CVDRecognition19::CVDRecognition19(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* directory,
                                   bool doVerticalCorrection, std::span<const StorageEntry> models)
    : CLprLoggable(sink, report),
      segmenter_(std::make_unique<Recognition19::CSymbSegmVarek>(location, sink, report, directory,
                                                                 doVerticalCorrection, models)) {}

LprResult CVDRecognition19::RecognizePlate(CLprPlateResult& plate) {
    const CLprImage* picture = plate.plateImage.get();
    if (picture == nullptr || picture->plane0 == nullptr) {
        return kLprPlateNotPrepared;
    }
    // A reader without its models would read every plate as empty and call that a success.
    if (!segmenter_ || !segmenter_->ModelsLoaded()) {
        return kLprRecognitionNotInit;
    }
    const std::uint64_t start = GetTimeMs();
    std::vector<Recognition19::SegmSymbol19> list =
        segmenter_->ProcPlateImage(picture->plane0, picture->stride0, picture->height);
    KeepConsistentHeights(list, kHeightTolerance19);

    plate.text.clear();
    plate.rawText.clear();
    plate.symbols.assign(list.size(), CLprSymbol());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Recognition19::SegmSymbol19& read = list[i];
        CLprSymbol& symbol = plate.symbols[i];
        plate.text.push_back(read.symbol);
        plate.rawText.push_back(read.symbol);
        symbol.rect = read.rect;
        symbol.symbol = read.symbol;
        symbol.secondSymbol = read.secondSymbol;
        symbol.thirdSymbol = read.thirdSymbol;
        symbol.confidence = static_cast<float>(read.confidence);
        symbol.secondConfidence = static_cast<float>(read.secondConfidence);
        symbol.thirdConfidence = static_cast<float>(read.thirdConfidence);
    }
    const std::span<const CLprRect> chosen = segmenter_->ChosenRects();
    plate.segmentRects.assign(chosen.begin(), chosen.end());
    plate.recognitionTimeMs = GetTimeMs() - start;
    LogMessage(kLevelFrame, kModuleRecognition, "%s - Recognized plate <%s> %llu ms",
               "Kesto::razovu::math::CVDRecognition19::RecognizePlate", plate.text.c_str(),
               static_cast<unsigned long long>(plate.recognitionTimeMs));
    return kLprNoError;
}

}  // namespace Kesto::razovu::math
