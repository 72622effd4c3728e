#include "read/vdrecognition19.h"

#include "core/lprtime.h"
#include "read/platesymbols.h"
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
    // A reader without its models would read every plate as empty and call that a success.
    if (const LprResult refused = CheckPlateReadable(plate, segmenter_ && segmenter_->ModelsLoaded()); refused != kLprNoError) {
        return refused;
    }
    const CLprImage* picture = plate.plateImage.get();
    const std::uint64_t start = GetTimeMs();
    std::vector<Recognition19::SegmSymbol19> list =
        segmenter_->ProcPlateImage(picture->plane0, picture->stride0, picture->height);
    KeepConsistentHeights(list, kHeightTolerance19);

    FillPlateSymbols(plate, list);
    const std::span<const CLprRect> chosen = segmenter_->ChosenRects();
    plate.segmentRects.assign(chosen.begin(), chosen.end());
    plate.recognitionTimeMs = GetTimeMs() - start;
    LogMessage(kLevelFrame, kModuleRecognition, "%s - Recognized plate <%s> %llu ms",
               "Kesto::razovu::math::CVDRecognition19::RecognizePlate", plate.text.c_str(),
               static_cast<unsigned long long>(plate.recognitionTimeMs));
    return kLprNoError;
}

}  // namespace Kesto::razovu::math
