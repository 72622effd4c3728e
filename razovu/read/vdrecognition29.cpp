#include "read/vdrecognition29.h"

#include <algorithm>

#include "core/lprlocation.h"
#include "core/lprtime.h"
#include "read/platesymbols.h"

namespace Kesto::razovu::math {

CVDRecognition29::CVDRecognition29(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* directory,
                                   const CVDRecognition29Settings& settings, std::span<const StorageEntry> models)
    : CLprLoggable(sink, report),
      segmenter_(std::make_unique<Recognition29::CSymbSegmVarek>(location, sink, report, directory,
                                                                 settings.doVerticalCorrection, models)) {
    segmenter_->SetHeightFilter(settings.doHeightFilter);
    segmenter_->SetMaxSlant(settings.maxSlant);
    segmenter_->SetAddSymbol(settings.doAddSymbol);
    const bool passOn = location != kLocationQstRus;
    segmenter_->SetSymbolFilterSwitches(settings.doFalseSymbolFilter, passOn && settings.doWHRSymbolFilter,
                                        passOn && settings.doMidContrastSymbolFilter,
                                        passOn && settings.doNotInLineSymbolFilter);
}

LprResult CVDRecognition29::RecognizePlate(CLprPlateResult& plate) {
    if (const LprResult refused = CheckPlateReadable(plate, segmenter_ && segmenter_->ModelsLoaded()); refused != kLprNoError) {
        return refused;
    }
    const CLprImage* picture = plate.plateImage.get();
    const std::uint64_t start = GetTimeMs();
    segmenter_->SetSquarePlate(plate.isSquare);
    const std::vector<Recognition29::SegmSymbol> list =
        segmenter_->ProcPlateImage(picture->plane0, picture->stride0, picture->height);

    FillPlateSymbols(plate, list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Recognition29::SegmSymbol& read = list[i];
        CLprSymbol& symbol = plate.symbols[i];
        for (int t = 0; t < kTemplateCount; ++t) {
            const char templateSymbol = read.templateSymbols[static_cast<std::size_t>(t)];
            if (templateSymbol != 0) {
                symbol.alternatives.push_back(
                    {templateSymbol, static_cast<float>(read.templateConfidences[static_cast<std::size_t>(t)])});
            }
        }
        std::stable_sort(symbol.alternatives.begin(), symbol.alternatives.end(),
                         [](const CLprSymbolAlternative& a, const CLprSymbolAlternative& b) { return a.score > b.score; });
    }
    const std::span<const CLprRect> chosen = segmenter_->ChosenRects();
    plate.segmentRects.assign(chosen.begin(), chosen.end());
    plate.recognitionTimeMs = GetTimeMs() - start;
    plate.segmentationValue = segmenter_->SlantFound();
    plate.segmentationFlag = segmenter_->SecondRunChosen();
    LogMessage(kLevelFrame, kModuleRecognition, "%s - Recognized plate <%s> {TotalRecognition=%llu} ms",
               "Kesto::razovu::math::CVDRecognition29::RecognizePlate", plate.text.c_str(),
               static_cast<unsigned long long>(plate.recognitionTimeMs));
    return kLprNoError;
}

}  // namespace Kesto::razovu::math
