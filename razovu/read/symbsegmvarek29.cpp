// The Recognition29 plate reader: construction, reading one candidate, the four candidate
// passes of one run and the choice between the plain and the slant-corrected run.
#include "read/symbsegmvarek29.h"

#include <algorithm>
#include <limits>

#include "core/htmlreport.h"
#include "core/lprlocation.h"
#include "core/lprtime.h"
#include "image/imagetoolbox.h"
#include "image/segmentation.h"
#include "read/gapcandidates.h"
#include "read/slantcorrection.h"
#include "read/symbolcandidates.h"
#include "read/symbolearlyreject.h"
#include "read/symbolfilters.h"
#include "read/symbollog.h"

namespace Kesto::razovu::math::Recognition29 {
namespace {

// These four names appear only in log messages; the suffix is appended to each filter's name to
// find that filter's confidence table in the same storage.
constexpr const char* kConstructorName = "Kesto::razovu::math::Recognition29::CSymbSegmVarek::CSymbSegmVarek";
constexpr const char* kSegmentName = "Kesto::razovu::math::Recognition29::CSymbSegmVarek::SegmentSymb_VDF12_21rec_ves";
constexpr const char* kProcName = "Kesto::razovu::math::Recognition29::CSymbSegmVarek::ProcPlateImage";
constexpr const char* kConfidenceSuffix = "f2810.confidence";

// The calibration maps raw score 0 to 0.5 and the table's high end to 1.0. For example, high = 4
// gives scale 0.125, so raw 4 becomes 1.0 and raw -4 becomes 0.0.
constexpr double kCalibrationHalf = 0.5;
// A run with fewer symbols than this scores 0. In ProcPlateImage a second run of one or two
// symbols therefore never replaces the main run, and any main run that short loses to a second run
// of three or more.
constexpr int kRunScoreMinSymbols = 3;
// These are height tolerances for SymbNoValidGeometric. The square-plate value applies first,
// whatever the location.
constexpr double kSquareTolerance = 0.3;
constexpr double kQstRusTolerance = 0.27;
constexpr double kTolerance = 0.16;

// Keeps the order of `symbols`, so the rectangles come out in the list's current sort.
std::vector<CLprRect> RectsOf(const std::vector<SegmSymbol>& symbols) {
    std::vector<CLprRect> rects;
    rects.reserve(symbols.size());
    for (const SegmSymbol& s : symbols) {
        rects.push_back(s.rect);
    }
    return rects;
}

// Rectangles past kRectBlockSize are dropped silently.
void AppendCapped(std::vector<CLprRect>& block, const CLprRect& rect) {
    if (block.size() < kRectBlockSize) {
        block.push_back(rect);
    }
}

}  // namespace

// Tallies of one reading pass, for the log.
struct CSymbSegmVarek::RunCounts {
    // offered is the number of rectangles given to a pass, read is how many reached the filters,
    // and flat is how many preparation rejected as flat.
    int offered = 0;
    int read = 0;
    int flat = 0;
};

CSymbSegmVarek::CSymbSegmVarek(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* /*directory*/,
                               bool doVerticalCorrection, std::span<const StorageEntry> models)
    : CLprLoggable(sink, report), location_(location), doVerticalCorrection_(doVerticalCorrection) {
    // Only kLocationQstRus selects the "sng" set; every other location loads "eu".
    const std::string region = location == kLocationQstRus ? "sng" : "eu";
    // These are sized for the full set up front, so LoadTemplate can index them with
    // templateCount_ before that template is known to load. Unloaded slots keep calibration {0,
    // 0.5}.
    filters_.resize(kTemplateCount);
    confidenceTables_.resize(kTemplateCount);
    calibration_.assign(kTemplateCount, {0.0, kCalibrationHalf});
    // The loop stops at the first template that fails. Only the leading run of loaded templates is
    // counted in templateCount_, and ReadSymbol scores only those.
    for (int i = 0; i < kTemplateCount && LoadTemplate(kTemplateSymbols[i], region, models); ++i) {
        SetEarlyReject(i);
        loadedSymbols_.push_back(kTemplateSymbols[i]);
        ++templateCount_;
    }
    // The count is zero-padded to three digits, followed by the loaded symbols in template order.
    LogMessage(kLevelConfig, kModuleRecognition, "%s - Symbol cascades were read, %03d templates = %s", kConstructorName,
               templateCount_, loadedSymbols_.c_str());
}

bool CSymbSegmVarek::LoadTemplate(char symbol, const std::string& region, std::span<const StorageEntry> models) {
    // Inside the constructor's loop this index equals the loop's i, because the loop ends at the
    // first failure.
    const int index = templateCount_;
    const std::string name = SymbolFilterName(symbol, region);
    // Any failure clears modelsLoaded_, which makes every later ProcPlateImage return an empty
    // list.
    if (!LoadSymbolFilter(filters_[static_cast<std::size_t>(index)], name, models)) {
        modelsLoaded_ = false;
        LogMessage(kLevelError, kModuleRecognition, "%s - error reading symbol %s", kConstructorName, name.c_str());
        return false;
    }
    const std::string confidenceName = name + kConfidenceSuffix;
    CRcfConfidence& table = confidenceTables_[static_cast<std::size_t>(index)];
    const StorageEntry* confidenceEntry = FindStorageEntry(models, confidenceName);
    // A table without a positive high end cannot scale scores.
    if (confidenceEntry == nullptr || !LoadConfidenceFromBlob(table, BlobBytes(*confidenceEntry)) || !(table.high > 0.0)) {
        LogMessage(kLevelError, kModuleRecognition, "%s - error reading symbol %s confidence", kConstructorName,
                   confidenceName.c_str());
        modelsLoaded_ = false;
        return false;
    }
    // Whatever low end was stored is reset to 0; the calibration below uses only the high end.
    table.low = 0.0;
    calibration_[static_cast<std::size_t>(index)] = {kCalibrationHalf / table.high, kCalibrationHalf};
    return true;
}

void CSymbSegmVarek::SetEarlyReject(int index) {
    // For kLocationLprUa the filters keep the stages they were loaded with.
    if (location_ == kLocationLprUa) {
        return;
    }
    CRcfFilter& filter = filters_[static_cast<std::size_t>(index)];
    const SymbolEarlyReject& entry = kSymbolEarlyReject[static_cast<std::size_t>(index)];
    const bool sng = location_ == kLocationQstRus;
    // The table's stage count is capped at the filter's own count, so it never asks for more
    // stages than the filter has.
    const int count = std::min(sng ? entry.sngCount : entry.euCount, filter.Count());
    // The new threshold is the filter's stage threshold plus the set's offset, taken from the
    // "sng" column at kLocationQstRus and from the "eu" column elsewhere.
    filter.SetEarlyReject(count, filter.StageThreshold() + (sng ? entry.sngOffset : entry.euOffset));
}

char CSymbSegmVarek::InitialSymbol() const {
    // This placeholder stays in a record only when no template's confidence rises above
    // kNoConfidence.
    return location_ == kLocationQstEu || location_ == kLocationLprEu ? '!' : '\0';
}

double CSymbSegmVarek::ReadSymbol(const SymbolIntegral& integral, SegmSymbol& record, const CLprRect& rect) {
    const char initial = InitialSymbol();
    // All three slots are reset, but the loop fills only the first; the second and third keep
    // these initial values here.
    record.confidence = record.secondConfidence = record.thirdConfidence = kNoConfidence;
    record.symbol = record.secondSymbol = record.thirdSymbol = initial;
    double bestRaw = kNoConfidence;
    for (int i = 0; i < templateCount_; ++i) {
        const std::size_t t = static_cast<std::size_t>(i);
        const double raw = filters_[t].GetWeight(integral.data());
        // Each template's raw score is calibrated with that template's own scale, so the best
        // confidence may come from a different template than the best raw score.
        const double confidence = raw * calibration_[t].scale + calibration_[t].offset;
        record.templateConfidences[t] = confidence;
        record.templateSymbols[t] = kTemplateSymbols[i];
        // Because the comparison is strict, on equal confidences the template earlier in
        // kTemplateSymbols keeps the slot.
        if (confidence > record.confidence) {
            record.rect = rect;
            record.symbol = kTemplateSymbols[i];
            record.confidence = confidence;
        }
        // The uncalibrated maximum is tracked separately, because ReadInto keeps a record by
        // testing this value against 0.
        bestRaw = std::max(bestRaw, raw);
    }
    return bestRaw;
}

CSymbSegmVarek::CandidateRead CSymbSegmVarek::ReadCandidate(const CLprRect& rect, const std::uint8_t* grey, int width,
                                                            int height, SegmSymbol& record, double& bestRaw) {
    // Preparation writes into the shared members symbolPicture_ and symbolIntegral_. ReadSymbol
    // must therefore read symbolIntegral_ before the next candidate is prepared.
    const SymbolPrepared prepared = PrepareSymbolCandidate(rect, grey, width, height, symbolPicture_, symbolIntegral_);
    if (prepared != SymbolPrepared::kReady) {
        // A flat candidate is reported apart from other unprepared ones, so the passes can count
        // those dropped for low contrast.
        return prepared == SymbolPrepared::kFlat ? CandidateRead::kFlat : CandidateRead::kSkipped;
    }
    bestRaw = ReadSymbol(symbolIntegral_, record, rect);
    return CandidateRead::kRead;
}

CSymbSegmVarek::CandidateRead CSymbSegmVarek::ReadInto(std::vector<SegmSymbol>& symbols, std::size_t capacity,
                                                       const CLprRect& rect, const std::uint8_t* grey, int width,
                                                       int height, bool& kept) {
    kept = false;
    // Once the list is full, later candidates are skipped without being prepared, and they count
    // as neither read nor flat.
    if (symbols.size() >= capacity) {
        return CandidateRead::kSkipped;
    }
    SegmSymbol record;
    double bestRaw = kNoConfidence;
    const CandidateRead read = ReadCandidate(rect, grey, width, height, record, bestRaw);
    // A candidate that reaches the filters but has no raw score above 0 is not kept. In pass 1
    // such a candidate goes to the bad list.
    if (read == CandidateRead::kRead && bestRaw > 0.0) {
        symbols.push_back(record);
        kept = true;
    }
    return read;
}

int CSymbSegmVarek::SymbNoValidGeometric(std::vector<SegmSymbol>& list) const {
    // With the filter off, or on an empty list, nothing is removed.
    if (!doHeightFilter_ || list.empty()) {
        return static_cast<int>(list.size());
    }
    const double tolerance =
        isSquarePlate_ ? kSquareTolerance : (location_ == kLocationQstRus ? kQstRusTolerance : kTolerance);
    return KeepConsistentHeights(list, tolerance);
}

void CSymbSegmVarek::CollectCandidates(const std::uint8_t* grey, int width, int height) {
    const std::uint64_t start = GetTimeMs();
    std::uint64_t mapReady = start;
    OpenReportSection(GetReport(), " binarization ");
    // The candidate list is capped at kRectBlockSize. mapReady receives the time at which the
    // binary map was ready, which splits the two timings logged below.
    candidates_ = CollectSymbolCandidates(grey, width, height, FindBinaryComponents, kRectBlockSize,
                                          ReportLevels(GetReport(), width, height), mapReady);
    CloseReportSection(GetReport());
    // The run's candidates are kept in candidateCopy_ because candidates_ is overwritten in pass
    // 3. ProcPlateImage copies chosenRects_ from this copy after each run.
    candidateCopy_ = candidates_;
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Plate fast binarization took {FastBin=%llu} ms", kSegmentName,
               static_cast<unsigned long long>(mapReady - start));
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Plate %d segmentations + intersection + contrast filter took {Segm=%llu} ms",
               kSegmentName, kBinarizationLevels, ElapsedMs(mapReady));
    ReportRects(GetReport(), " intersected ", grey, width, height, candidateCopy_);
}

std::vector<SegmSymbol> CSymbSegmVarek::SegmentSymb_VDF12_21rec_ves(const std::uint8_t* grey, int width, int height) {
    std::vector<SegmSymbol> symbols;
    // An invalid picture returns an empty list without touching any rectangle list.
    if (grey == nullptr || width <= 0 || height <= 0) {
        return symbols;
    }
    CollectCandidates(grey, width, height);
    std::uint64_t clock = GetTimeMs();
    const std::size_t n = candidateCopy_.size();
    // All four passes share one cap. For example, 12 candidates allow at most 24 records; reads
    // past that are skipped.
    const std::size_t capacity = 2 * n;
    symbols.reserve(capacity);

    // Pass 1: every candidate; the unread ones become the bad list.
    RunCounts first;
    long long widthSum = 0;
    long long heightSum = 0;
    spareRects_.clear();
    for (const CLprRect& rect : candidateCopy_) {
        bool kept = false;
        const CandidateRead read = ReadInto(symbols, capacity, rect, grey, width, height, kept);
        // Flat candidates are counted before the skip, so the contrast log covers them.
        first.flat += read == CandidateRead::kFlat ? 1 : 0;
        if (read != CandidateRead::kRead) {
            continue;
        }
        ++first.read;
        if (kept) {
            widthSum += rect.Width();
            heightSum += rect.Height();
        } else {
            // Only candidates that were read but not kept become bad rectangles. Skipped and flat
            // candidates are never split in pass 2.
            AppendCapped(spareRects_, rect);
        }
    }
    // k is the number of records kept in pass 1. It drives the mean width and whether pass 2 runs
    // at all.
    const int k = static_cast<int>(symbols.size());
    int lowest = 10000;
    int highest = 0;
    for (const SegmSymbol& s : symbols) {
        lowest = std::min(lowest, s.rect.left);
        highest = std::max(highest, s.rect.right);
    }
    // This counts the candidates lying wholly left of the leftmost kept symbol or wholly right of
    // the rightmost one. It is used only in the log.
    const auto outside = std::count_if(candidateCopy_.begin(), candidateCopy_.end(), [&](const CLprRect& r) {
        return r.right < lowest;
    }) + std::count_if(candidateCopy_.begin(), candidateCopy_.end(), [&](const CLprRect& r) { return r.left > highest; });
    LogMessage(kLevelDetail, kModuleRecognition,
               "%s - Filter + Recognition of {CandidateAll=%d} {CandidateGood=%d} good candidates took {ReadGood=%llu} ms",
               kSegmentName, static_cast<int>(n), first.read, ElapsedMs(clock));
    LogMessage(kLevelDetail, kModuleRecognition, "%s - {CandidateAll=%d} {CandidateGood=%d} {SymbolsGood=%d}, {OutCandidates=%d}",
               kSegmentName, static_cast<int>(n), first.read, k, static_cast<int>(outside));
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Filter + %d from %d filtered by contrast", kSegmentName, first.flat,
               static_cast<int>(n));
    ReportSymbols(" after 1 recognition ", grey, width, height, symbols, false);
    ReportRects(GetReport(), " after 1 recognition  - bad rects", grey, width, height, spareRects_);

    // The mean width uses integer division; for example, widths 10, 11 and 12 give 11. With no
    // symbols it is 0, and pass 2 is skipped.
    const int meanWidth = k > 0 ? static_cast<int>(widthSum / k) : 0;

    // Pass 2: halves of the bad rectangles that are two symbols wide.
    RunCounts halves;
    if (k > 0) {
        // Each bad rectangle can yield two halves, so the buffer is twice the bad list, capped at
        // kRectBlockSize. cut_1to2 returns how many halves it filled, and the vector is cut to
        // that count.
        std::vector<CLprRect> cut(std::min(2 * spareRects_.size(), kRectBlockSize));
        cut.resize(static_cast<std::size_t>(cut_1to2(grey, width, height, spareRects_, meanWidth, cut)));
        // From here on spareRects_ holds the halves instead of the bad rectangles.
        spareRects_ = std::move(cut);
        ReportRects(GetReport(), " added by cut_1to2 ", grey, width, height, spareRects_);
        for (const CLprRect& rect : spareRects_) {
            bool kept = false;
            const CandidateRead read = ReadInto(symbols, capacity, rect, grey, width, height, kept);
            halves.read += read == CandidateRead::kRead ? 1 : 0;
            halves.flat += read == CandidateRead::kFlat ? 1 : 0;
        }
        halves.offered = static_cast<int>(spareRects_.size());
        // Symbols are sorted by left edge before the height filter and the overlap removal.
        SortSymbolsByLeft(symbols);
        ReportSymbols(" text after cut_1to2 ", grey, width, height, symbols, true);
    }
    const std::size_t beforeGeometry = symbols.size();
    // The return value is ignored; the number removed is taken from the change in size.
    SymbNoValidGeometric(symbols);
    const std::size_t geometryRemoved = beforeGeometry - symbols.size();
    RemoveOverlappingSymbols(symbols);
    // spareRects_ is reset to all of the run's candidates. Pass 4 hands them to CutBedSegment.
    spareRects_ = candidateCopy_;
    LogMessage(kLevelDetail, kModuleRecognition,
               "%s - Filter + Recognition of {CandidateBadAll=%d} {CandidateBadReaD=%d} bad candidates took {ReadBad=%llu} ms",
               kSegmentName, halves.offered, halves.read, ElapsedMs(clock));
    LogMessage(kLevelDetail, kModuleRecognition, "%s - %d from %d bad filtered by contrast", kSegmentName, halves.flat,
               halves.offered);
    LogMessage(kLevelDetail, kModuleRecognition, "%s - %d from all filtered by SymbNoValidGeometric", kSegmentName,
               static_cast<int>(geometryRemoved));

    // Pass 3: fragments joined with each other or with a neighbouring symbol.
    if (doAddSymbol_) {
        // Only candidates_ is replaced here; candidateCopy_ still holds the run's own candidates
        // for pass 4 and for ChosenRects.
        candidates_ = AddSegment4(RectsOf(symbols), candidateCopy_, meanWidth, kRectBlockSize);
        ReportRects(GetReport(), " added by AddSegment4 ", grey, width, height, candidates_);
        RunCounts added;
        for (const CLprRect& rect : candidates_) {
            bool kept = false;
            // Records read here join the list directly; `kept` is not needed.
            added.read += ReadInto(symbols, capacity, rect, grey, width, height, kept) == CandidateRead::kRead ? 1 : 0;
        }
        RemoveOverlappingSymbols(symbols);
        LogMessage(kLevelDetail, kModuleRecognition,
                   "%s - Filter + Recognition of {CandidateAllAdded=%d} {CandidateAddedRead=%d} added candidates took {ReadAdded=%llu} ms",
                   kSegmentName, static_cast<int>(candidates_.size()), added.read, ElapsedMs(clock));
        ReportSymbols(" text after AddSegment4 ", grey, width, height, symbols, true);
    }
    RemoveOverlappingSymbols(symbols);
    // Rows are set before pass 4, which carves its stripes around the rectangles of these symbols.
    SortSymbolsIntoRows(symbols);

    // Pass 4: symbol-wide stripes carved out of wide gaps and both ends.
    spareRects_ = CutBedSegment(grey, width, height, RectsOf(symbols), spareRects_, meanWidth);
    ReportRects(GetReport(), " added by CutBedSegment ", grey, width, height, spareRects_);
    RunCounts carved;
    for (const CLprRect& rect : spareRects_) {
        bool kept = false;
        carved.read += ReadInto(symbols, capacity, rect, grey, width, height, kept) == CandidateRead::kRead ? 1 : 0;
    }
    LogMessage(kLevelDetail, kModuleRecognition,
               "%s - Filter + Recognition of {CandidateAllAddedCut=%d} {CandidateAddedReadCut=%d} took {ReadAddedCut=%llu} ms",
               kSegmentName, static_cast<int>(spareRects_.size()), carved.read, ElapsedMs(clock));
    ReportSymbols(" text after CutBedSegment ", grey, width, height, symbols, true);
    // Pass 4 appends its records at the end, so the list is sorted by left edge again before the
    // final filters.
    SortSymbolsByLeft(symbols);
    ReportSymbols(" after all recognitions, before filters", grey, width, height, symbols, false);
    ApplyFinalFilters(symbols, grey, width, height);
    ReportSymbols(" after filters", grey, width, height, symbols, false);
    // Square plates are put into reading order only after all filters have run.
    if (isSquarePlate_) {
        SortSymbolsReadingOrder(symbols);
    }
    return symbols;
}

void CSymbSegmVarek::ApplyFinalFilters(std::vector<SegmSymbol>& symbols, const std::uint8_t* grey, int width, int height) {
    // Narrow symbols are removed at every location.
    RemoveNarrowSymbols(symbols);
    // At kLocationQstRus the line filter is neither run nor logged. On a square plate it is
    // skipped but still logged, with 0 removed.
    if (location_ != kLocationQstRus) {
        const std::size_t before = symbols.size();
        // The rows of a two-row plate do not share one top and one bottom line.
        if (!isSquarePlate_) {
            RemoveSymbSoFarGeometricLines(symbols);
        }
        LogFilter("RemoveSymbSoFarGeometricLines", before, symbols.size());
    }
    std::size_t before = symbols.size();
    RemoveSymbFalseWHratio(symbols);
    LogFilter("RemoveSymbFalseWHratio", before, symbols.size());
    before = symbols.size();
    RemoveSymbSoFarFromMidContrast4(grey, width, height, symbols);
    LogFilter("RemoveSymbSoFarFromMidContrast4", before, symbols.size());
}

void CSymbSegmVarek::LogFilter(const char* name, std::size_t before, std::size_t after) {
    LogMessage(kLevelDetail, kModuleRecognition, "%s - %d from %d was filtered by %s", kSegmentName,
               static_cast<int>(before - after), static_cast<int>(before), name);
}

// For example, four symbols at 0.9, 0.8, 0.7 and 0.6 give a sum of 3.0 and a mean of 0.75.
double CSymbSegmVarek::RunScoreSum(const std::vector<SegmSymbol>& list) {
    if (list.size() < kRunScoreMinSymbols) {
        return 0.0;
    }
    double sum = 0.0;
    for (const SegmSymbol& s : list) {
        sum += s.confidence;
    }
    return sum;
}

double CSymbSegmVarek::RunScoreMean(const std::vector<SegmSymbol>& list) {
    return list.size() < kRunScoreMinSymbols ? 0.0 : RunScoreSum(list) / static_cast<double>(list.size());
}

std::vector<SegmSymbol> CSymbSegmVarek::ProcPlateImage(const std::uint8_t* grey, int width, int height) {
    // The per-plate outcome is reset before the early returns, so a failed call reports no slant,
    // the main run and no rectangles.
    slantFound_ = 0;
    secondRunChosen_ = false;
    chosenRects_.clear();
    if (!modelsLoaded_) {
        LogMessage(kLevelConfig, kModuleRecognition, "%s - VD_29 rec - Can not recognize - no symbols read", kProcName);
        return {};
    }
    if (grey == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    const std::uint64_t start = GetTimeMs();
    std::uint64_t clock = start;
    // Both runs work on this copy. The second run reads it after GetBestNaklonPic1 has been handed
    // it, so the caller's buffer is never passed on.
    std::vector<std::uint8_t> picture(grey, grey + static_cast<std::ptrdiff_t>(width) * height);
    CHtmlReport* report = GetReport();
    // The picture is attached to a section only on request, so the result sections show the
    // picture as it stands at that point.
    const auto section = [&](const char* title, bool withPicture) {
        OpenReportSection(report, title, withPicture ? picture.data() : nullptr, width, height);
    };
    const auto closeSection = [report] { CloseReportSection(report); };

    section("VD_29 rec - Main branch", false);
    std::vector<SegmSymbol> result = SegmentSymb_VDF12_21rec_ves(picture.data(), width, height);
    closeSection();
    section("VD_29 rec - Main branch result", true);
    LogSymbolList(*this, result, " VD_29 rec - Main branch");
    closeSection();
    // The rectangles are taken right after the main run, because a second run overwrites
    // candidateCopy_.
    chosenRects_ = candidateCopy_;
    LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_29 rec - Main branch took {MainBranch=%llu} ms ", kProcName,
               ElapsedMs(clock));

    if (doVerticalCorrection_) {
        // Local contrast is computed on a separate copy, so `picture` keeps its original grey
        // levels for the second run.
        std::vector<std::uint8_t> contrast = picture;
        LocalContrast(contrast.data(), width, height);
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_29 rec - Second branch LocalContrast took {LocalContrast=%llu} ms ",
                   kProcName, ElapsedMs(clock));
        // The search is bounded by maxSlant_, which is 30 unless SetMaxSlant changed it.
        const int angle = GetBestNaklonPic1(contrast.data(), width, height, maxSlant_, picture.data());
        LogMessage(kLevelDetail, kModuleRecognition,
                   "%s - VD_29 rec - Second branch GetBestNaklonPic1, max %d, {real=%d} took {GetBestNaklonPic1=%llu} ms",
                   kProcName, maxSlant_, angle, ElapsedMs(clock));
        slantFound_ = angle;
        // With no slant found there is no second run, and the main result is kept.
        if (angle != 0) {
            section("VD_29 rec - Second branch", false);
            std::vector<SegmSymbol> second = SegmentSymb_VDF12_21rec_ves(picture.data(), width, height);
            closeSection();
            section("VD_29 rec - Second branch result", true);
            LogSymbolList(*this, second, " VD_29 rec - Second branch");
            closeSection();
            // At kLocationQstRus the runs are compared by mean, elsewhere by sum. For example, a
            // main run of five symbols at 0.7 (sum 3.5) beats a second run of four at 0.85 (sum
            // 3.4) by sum, but loses by mean.
            const auto score = location_ == kLocationQstRus ? RunScoreMean : RunScoreSum;
            // Because the comparison is strict, a tie keeps the main run.
            if (score(result) < score(second)) {
                LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_29 rec - Second branch is better then main", kProcName);
                result = std::move(second);
                secondRunChosen_ = true;
                chosenRects_ = candidateCopy_;
            }
            LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_29 rec - Second branch took {SecondBranch=%llu} ms", kProcName,
                       static_cast<unsigned long long>(GetTimeMs() - start));
        }
    }
    section("input final result image", true);
    LogSymbolList(*this, result, " VD_29 rec - Final");
    closeSection();
    return result;
}

void CSymbSegmVarek::ReportSymbols(const char* title, const std::uint8_t* grey, int width, int height,
                                   const std::vector<SegmSymbol>& symbols, bool textFirst) {
    CHtmlReport* report = GetReport();
    // Without an active report nothing is built, not even the symbol text.
    if (!IsReporting(report)) {
        return;
    }
    const std::string text = SymbolText(symbols);
    report->OpenSection(title);
    // textFirst puts the read text above the picture as a plain paragraph; otherwise it goes below
    // the rectangles with a "read - " prefix.
    if (textFirst) {
        report->AddParagraph(text);
    }
    const std::vector<CLprRect> rects = RectsOf(symbols);
    report->AddRawImage(grey, width, height);
    for (const CLprRect& rect : rects) {
        report->AddRect(&rect, kSymbolReportColour);
    }
    if (!textFirst) {
        report->AddParagraphF("read - %s", text.c_str());
    }
    report->CloseSection();
}

}  // namespace Kesto::razovu::math::Recognition29
