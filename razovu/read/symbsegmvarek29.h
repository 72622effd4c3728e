#pragma once
// The default plate reader: finds symbol candidates on a prepared plate picture, reads each with
// 36 per-symbol filters, adds candidates around what it read, filters false symbols, and reads
// the plate a second time after straightening slanted symbols.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/lprloggable.h"
#include "core/lprrect.h"
#include "core/modelstorage.h"
#include "core/rcfconfidence.h"
#include "core/rcffilestorage.h"
#include "core/rcffilter.h"
#include "read/segmsymbol.h"
#include "read/symbolpicture.h"

namespace Kesto::razovu::math::Recognition29 {

// Each block of the rectangle table holds at most this many rectangles.
inline constexpr std::size_t kRectBlockSize = 1000;

class CSymbSegmVarek : public CLprLoggable {
public:
    enum class CandidateRead { kSkipped, kFlat, kRead };

    // Loads the 36 filters of the location's symbol set ("sng" at location 1, else "eu") with
    // their confidence tables from `models`. The directory is not used.
    CSymbSegmVarek(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* directory,
                   bool doVerticalCorrection, std::span<const StorageEntry> models = RcfFileStorage());

    bool ModelsLoaded() const { return modelsLoaded_; }
    int TemplateCount() const { return templateCount_; }

    void SetHeightFilter(bool on) { doHeightFilter_ = on; }
    void SetMaxSlant(int degrees) { maxSlant_ = degrees; }
    void SetAddSymbol(bool on) { doAddSymbol_ = on; }
    // Kept as given; they change nothing in the reading.
    void SetSymbolFilterSwitches(bool falseSymbol, bool whRatio, bool midContrast, bool notInLine) {
        symbolFilterSwitches_ = {falseSymbol, whRatio, midContrast, notInLine};
    }
    void SetSquarePlate(bool square) { isSquarePlate_ = square; }

    // Reads a width x height grey plate: the main run, and with vertical correction on a second
    // run on the sheared picture, keeping the better. Empty when the models did not load.
    std::vector<SegmSymbol> ProcPlateImage(const std::uint8_t* grey, int width, int height);
    // One run of segmentation and reading on the picture as it is.
    std::vector<SegmSymbol> SegmentSymb_VDF12_21rec_ves(const std::uint8_t* grey, int width, int height);

    // Per-plate outcome of the last ProcPlateImage.
    int SlantFound() const { return slantFound_; }
    bool SecondRunChosen() const { return secondRunChosen_; }
    std::span<const CLprRect> ChosenRects() const { return chosenRects_; }

    // Cuts, resizes and normalises the candidate and reads it; `bestRaw` gets the best raw
    // filter score when it was read.
    CandidateRead ReadCandidate(const CLprRect& rect, const std::uint8_t* grey, int width, int height,
                                SegmSymbol& record, double& bestRaw);
    // Scores every template on the integral; returns the best raw score.
    double ReadSymbol(const SymbolIntegral& integral, SegmSymbol& record, const CLprRect& rect);

    // Height consistency of the list (when the height filter is on).
    int SymbNoValidGeometric(std::vector<SegmSymbol>& list) const;

    static double RunScoreSum(const std::vector<SegmSymbol>& list);
    static double RunScoreMean(const std::vector<SegmSymbol>& list);

private:
    struct Calibration {
        double scale;
        double offset;
    };
    struct RunCounts;

    bool LoadTemplate(char symbol, const std::string& region, std::span<const StorageEntry> models);
    void SetEarlyReject(int index);
    char InitialSymbol() const;
    // Reads `rect` into the next record of `symbols` when there is room; the record stays when
    // its best raw score is above 0. Returns how the candidate was taken.
    CandidateRead ReadInto(std::vector<SegmSymbol>& symbols, std::size_t capacity, const CLprRect& rect,
                           const std::uint8_t* grey, int width, int height, bool& kept);
    void CollectCandidates(const std::uint8_t* grey, int width, int height);
    void ApplyFinalFilters(std::vector<SegmSymbol>& symbols, const std::uint8_t* grey, int width, int height);
    void LogFilter(const char* name, std::size_t before, std::size_t after);
    void ReportSymbols(const char* title, const std::uint8_t* grey, int width, int height,
                       const std::vector<SegmSymbol>& symbols, bool textFirst);

    std::vector<CRcfFilter> filters_;
    std::vector<CRcfConfidence> confidenceTables_;
    std::vector<Calibration> calibration_;
    int templateCount_ = 0;
    std::string loadedSymbols_;
    bool modelsLoaded_ = true;
    bool doHeightFilter_ = true;
    int maxSlant_ = 30;
    bool doAddSymbol_ = false;
    std::array<bool, 4> symbolFilterSwitches_{};
    bool isSquarePlate_ = false;
    int location_;
    bool doVerticalCorrection_;
    bool secondRunChosen_ = false;
    int slantFound_ = 0;

    // The rectangle table: candidates of the current pass, the sorted candidates of the run,
    // spare rectangles (bad ones, then a copy of the candidates), and those of the chosen run.
    std::vector<CLprRect> candidates_;
    std::vector<CLprRect> candidateCopy_;
    std::vector<CLprRect> spareRects_;
    std::vector<CLprRect> chosenRects_;
    SymbolPicture symbolPicture_{};
    SymbolIntegral symbolIntegral_{};
};

}  // namespace Kesto::razovu::math::Recognition29
