// The Recognition19 plate reader.
#include "read/symbsegmvarek19.h"

#include <algorithm>

#include "core/lprlocation.h"
#include "image/segmentation.h"
#include "read/slantcorrection.h"
#include "read/symbolcandidates.h"
#include "read/symbolfilters.h"
#include "read/symbollog.h"

namespace Kesto::razovu::math::Recognition19 {
namespace {

// Location 1 plates use these symbols only.
constexpr const char* kLocation1Symbols = "ABCEHIKMOPTX0123456789";
// Method names that prefix the log lines.
constexpr const char* kConstructorName = "Kesto::razovu::math::Recognition19::CSymbSegmVarek::CSymbSegmVarek";
constexpr const char* kSegmentName = "Kesto::razovu::math::Recognition19::CSymbSegmVarek::SegmentSymb_VDF12_21rec";
constexpr const char* kProcName = "Kesto::razovu::math::Recognition19::CSymbSegmVarek::ProcPlateImage";
constexpr const char* kSlantName = "Kesto::razovu::math::Recognition19::CSymbSegmVarek::GetBestNaklonPic1";

// ASCII digits; this test alone tells the digit slot from the letter slot of a record.
bool IsDigit(char symbol) { return symbol >= '0' && symbol <= '9'; }

}  // namespace

// Filters load in symbol order from index 0 and stop at the first failure, so filters_[i] matches
// templateSymbols_[i] for every i below templateCount_; a failure clears modelsLoaded_ and
// ProcPlateImage then reads nothing.
CSymbSegmVarek::CSymbSegmVarek(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* /*directory*/,
                               bool doVerticalCorrection, std::span<const StorageEntry> models)
    : CLprLoggable(sink, report),
      templateSymbols_(location == kLocationQstRus ? kLocation1Symbols : kTemplateSymbols),
      doVerticalCorrection_(doVerticalCorrection) {
    // Location 1 reads with the location-1 symbol set that the model table holds.
    const std::string region = location == kLocationQstRus ? "sng" : "eu";
    const std::string symbols = templateSymbols_;
    filters_.resize(symbols.size());
    std::string loaded;
    for (const char symbol : symbols) {
        const std::string name = SymbolFilterName(symbol, region);
        if (!LoadSymbolFilter(filters_[static_cast<std::size_t>(templateCount_)], name, models)) {
            modelsLoaded_ = false;
            LogMessage(kLevelError, kModuleRecognition, "%s - error reading symbol %s", kConstructorName, name.c_str());
            break;
        }
        loaded.push_back(symbol);
        ++templateCount_;
    }
    // Only loaded symbols are listed, so after a failure the log shows where loading stopped.
    LogMessage(kLevelConfig, kModuleRecognition, "%s - Symbol cascades were read, %03d templates = %s", kConstructorName,
               templateCount_, loaded.c_str());
}

// Same skip conditions as PrepareSymbolCandidate, but whole column areas and no contrast
// normalisation; every loaded filter then scores the integral.
bool CSymbSegmVarek::Read19(const CLprRect& rect, const std::uint8_t* grey, int width, int height, SegmSymbol19& record) {
    const CLprRect cut = SymbolCutRect(rect, width, height);
    if (rect.Height() < kMinSymbolHeight || rect.Width() <= 0 || !cut.IsValid()) {
        return false;
    }
    ResampleSymbol(grey, width, cut, true, symbolPicture_);
    BuildSymbolIntegral(symbolPicture_, symbolIntegral_);
    // A fresh record each call; its rect is set only when some filter beats the record's default
    // confidence.
    record = SegmSymbol19();
    for (int i = 0; i < templateCount_; ++i) {
        const double raw = filters_[static_cast<std::size_t>(i)].GetWeight(symbolIntegral_.data());
        // Non-positive and NaN weights are ignored.
        if (!(raw > 0.0)) {
            continue;
        }
        const char symbol = templateSymbols_[i];
        if (raw > record.confidence) {
            record.rect = rect;
            record.symbol = symbol;
            record.confidence = raw;
        }
        // Besides the overall best, the best digit goes to the third slot and the best non-digit
        // to the second.
        if (IsDigit(symbol) && raw > record.thirdConfidence) {
            record.thirdSymbol = symbol;
            record.thirdConfidence = raw;
        } else if (!IsDigit(symbol) && raw > record.secondConfidence) {
            record.secondSymbol = symbol;
            record.secondConfidence = raw;
        }
    }
    // True means the candidate was measured, even when no filter scored.
    return true;
}

std::vector<SegmSymbol19> CSymbSegmVarek::SegmentSymb_VDF12_21rec(const std::uint8_t* grey, int width, int height) {
    std::vector<SegmSymbol19> symbols;
    // candidates_ is rebuilt on every call; ProcPlateImage copies it right after each run.
    candidates_.clear();
    if (grey == nullptr || width <= 0 || height <= 0) {
        return symbols;
    }
    std::uint64_t clock = GetTimeMs();
    std::uint64_t mapReady = clock;
    CHtmlReport* report = GetReport();
    OpenReportSection(report, " binarization ");
    // mapReady returns as the time the darkness map was done: with clock 1000, mapReady 1012 and
    // the next log at 1030, the two logs show 12 and 18 ms, and ElapsedMs moves mapReady on to
    // now.
    candidates_ = CollectSymbolCandidates(grey, width, height, FindConnectedComponents, kRectListSize,
                                          ReportLevels(report, width, height), mapReady);
    CloseReportSection(report);
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Plate fast binarization took %llu ms", kSegmentName,
               static_cast<unsigned long long>(mapReady - clock));
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Plate %d segmentations + intersection took %llu ms", kSegmentName,
               kBinarizationLevels, ElapsedMs(mapReady));
    ReportRects(report, " intersected ", grey, width, height, candidates_);

    // Twice the candidate count bounds both the direct reads and the reads of halves; a read past
    // it fails.
    const std::size_t capacity = 2 * candidates_.size();
    symbols.reserve(capacity);
    std::vector<CLprRect> bad;
    long long widthSum = 0;
    long long heightSum = 0;
    const auto read = [&](const CLprRect& rect) {
        SegmSymbol19 record;
        if (symbols.size() >= capacity || !Read19(rect, grey, width, height, record)) {
            return false;
        }
        if (record.confidence > 0.0) {
            // The better of the letter and digit slots gets 0.8, the other a little less.
            const bool digitFirst = record.thirdConfidence > record.secondConfidence;
            record.thirdConfidence = digitFirst ? kBetterSlotConfidence : kOtherSlotConfidence;
            record.secondConfidence = digitFirst ? kOtherSlotConfidence : kBetterSlotConfidence;
            symbols.push_back(record);
            return true;
        }
        return false;
    };
    for (const CLprRect& rect : candidates_) {
        // Low candidates are skipped and never join `bad`.
        if (rect.Height() < kMinSymbolHeight) {
            continue;
        }
        if (read(rect)) {
            widthSum += rect.Width();
            heightSum += rect.Height();
        } else if (bad.size() < kRectListSize) {
            bad.push_back(rect);
        }
    }
    const long long k = static_cast<long long>(symbols.size());
    // Needs at least one read symbol, which keeps widthSum / k from dividing by zero; a half that
    // fails to read is dropped.
    if (k > 0) {
        // Room for two rects per bad candidate up to kRectListSize, then trimmed to the count
        // cut_1to2 returns.
        std::vector<CLprRect> halves(std::min(2 * bad.size(), kRectListSize));
        halves.resize(static_cast<std::size_t>(
            cut_1to2(grey, width, height, bad, static_cast<int>(widthSum / k), halves)));
        for (const CLprRect& half : halves) {
            read(half);
        }
        SortSymbolsByLeft(symbols);
    }
    // Of overlapping reads the less confident goes; survivors keep their order.
    RemoveOverlappingSymbols(symbols);
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Filter + Recognition of %d candidates took %llu ms", kSegmentName,
               static_cast<int>(candidates_.size()), ElapsedMs(mapReady));
    return symbols;
}

// Mean confidence, 0 for an empty list; compares the two branches.
double CSymbSegmVarek::RunScoreMean19(const std::vector<SegmSymbol19>& list) {
    if (list.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const SegmSymbol19& s : list) {
        sum += s.confidence;
    }
    return sum / static_cast<double>(list.size());
}

std::vector<SegmSymbol19> CSymbSegmVarek::ProcPlateImage(const std::uint8_t* grey, int width, int height) {
    // Cleared first so the early returns leave no rects of an earlier plate.
    chosenRects_.clear();
    if (!modelsLoaded_) {
        LogMessage(kLevelConfig, kModuleRecognition, "%s - VD_19 rec - Can not recognize - no symbols read", kProcName);
        return {};
    }
    if (grey == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    CHtmlReport* report = GetReport();
    std::uint64_t clock = GetTimeMs();
    // A working copy, so the shears below never touch the caller's picture.
    std::vector<std::uint8_t> picture(grey, grey + static_cast<std::ptrdiff_t>(width) * height);
    OpenReportSection(report, "VD_19 rec - Main branch");
    std::vector<SegmSymbol19> result = SegmentSymb_VDF12_21rec(picture.data(), width, height);
    CloseReportSection(report);
    // Copied at once, as the second run overwrites candidates_.
    chosenRects_ = candidates_;
    OpenReportSection(report, "VD_19 rec - Main branch result", picture.data(), width, height);
    LogSymbolList(*this, result, " VD_19 rec - Main branch");
    CloseReportSection(report);
    LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Main branch took {MainBranch=%llu} ms", kProcName,
               ElapsedMs(clock));
    const std::uint8_t* finalPicture = picture.data();
    std::vector<std::uint8_t> contrast;
    if (doVerticalCorrection_) {
        // Keeps the branch start for its total, since clock moves on with each ElapsedMs.
        const std::uint64_t secondStart = clock;
        // The local-contrast copy only finds the shear angle; both copies are sheared by it,
        // segmentation runs on the sheared grey picture and the reports show the contrast one.
        contrast = picture;
        LocalContrast(contrast.data(), width, height);
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch LocalContrast took %llu ms", kProcName,
                   ElapsedMs(clock));
        // searchClock times the angle search and the shears apart; clock times the whole step.
        std::uint64_t searchClock = clock;
        const int angle = FindBestShearAngle(contrast.data(), width, height, kMaxSlant19);
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch Get naklon took %llu ms", kSlantName,
                   ElapsedMs(searchClock));
        ShearInPlace(contrast.data(), width, height, angle);
        ShearInPlace(picture.data(), width, height, angle);
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch Do naklon took %llu ms", kSlantName,
                   ElapsedMs(searchClock));
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch GetBestNaklonPic1 took %llu ms",
                   kProcName, ElapsedMs(clock));
        OpenReportSection(report, "VD_19 rec - Second branch");
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch Image prepare took %llu ms", kProcName,
                   ElapsedMs(clock));
        std::vector<SegmSymbol19> second = SegmentSymb_VDF12_21rec(picture.data(), width, height);
        CloseReportSection(report);
        OpenReportSection(report, "VD_19 rec - Second branch result", contrast.data(), width, height);
        LogSymbolList(*this, second, " VD_19 rec - Second branch");
        CloseReportSection(report);
        // The second branch wins only when both found symbols and its mean confidence is strictly
        // higher; an empty main result is kept.
        if (!result.empty() && !second.empty() && RunScoreMean19(second) > RunScoreMean19(result)) {
            LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch is better then main", kProcName);
            result = std::move(second);
            // Later stages cut where the winning run found its candidates.
            chosenRects_ = candidates_;
            // The final report then shows the sheared contrast picture.
            finalPicture = contrast.data();
        }
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch took %llu ms", kProcName,
                   static_cast<unsigned long long>(GetTimeMs() - secondStart));
    }
    OpenReportSection(report, "input final result image", finalPicture, width, height);
    LogSymbolList(*this, result, " VD_19 rec - Final");
    CloseReportSection(report);
    return result;
}

}  // namespace Kesto::razovu::math::Recognition19
