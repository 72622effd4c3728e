#pragma once
// The simpler plate reader: candidates from a grey-difference flood fill, read with raw filter
// scores and no contrast test, wide unread blobs split once, and the best letter and the best
// digit of every symbol kept; a second run on the slant-corrected picture wins on a better mean.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/lprloggable.h"
#include "core/lprrect.h"
#include "core/modelstorage.h"
#include "core/rcffilestorage.h"
#include "core/rcffilter.h"
#include "read/segmsymbol.h"
#include "read/symbolpicture.h"

namespace Kesto::razovu::math::Recognition19 {

// Candidates and bad rectangles each stop at this many.
inline constexpr std::size_t kRectListSize = 1000;
// The slant search always spans -30..+30 degrees.
inline constexpr int kMaxSlant19 = 30;
// What the better and the other of a symbol's letter and digit slots are set to.
inline constexpr double kBetterSlotConfidence = 0.8;
inline constexpr double kOtherSlotConfidence = 0.8 * 0.96;

class CSymbSegmVarek : public CLprLoggable {
public:
    // Loads one filter per template symbol from `models`: the 36 letters and digits of the "eu"
    // set, or at location 1 the 22 symbols of the location-1 set ("sng"). The directory is not
    // used: the names are looked up in the built-in table, where no prefixed name exists.
    CSymbSegmVarek(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* directory,
                   bool doVerticalCorrection, std::span<const StorageEntry> models = RcfFileStorage());

    bool ModelsLoaded() const { return modelsLoaded_; }
    int TemplateCount() const { return templateCount_; }

    // The main run and, with vertical correction on, the run on the sheared picture; empty when
    // the models did not load.
    std::vector<SegmSymbol19> ProcPlateImage(const std::uint8_t* grey, int width, int height);
    std::vector<SegmSymbol19> SegmentSymb_VDF12_21rec(const std::uint8_t* grey, int width, int height);

    // Reads one candidate into `record`; false when it is lower than 11 pixels.
    bool Read19(const CLprRect& rect, const std::uint8_t* grey, int width, int height, SegmSymbol19& record);

    // The candidates of the run whose symbols ProcPlateImage returned.
    std::span<const CLprRect> ChosenRects() const { return chosenRects_; }

    static double RunScoreMean19(const std::vector<SegmSymbol19>& list);

private:
    std::vector<CRcfFilter> filters_;
    int templateCount_ = 0;
    const char* templateSymbols_;
    bool doVerticalCorrection_;
    bool modelsLoaded_ = true;
    std::vector<CLprRect> candidates_;
    std::vector<CLprRect> chosenRects_;
    SymbolPicture symbolPicture_{};
    SymbolIntegral symbolIntegral_{};
};

}  // namespace Kesto::razovu::math::Recognition19
