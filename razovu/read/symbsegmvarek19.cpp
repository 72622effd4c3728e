// The Recognition19 plate reader.
#include "read/symbsegmvarek19.h"

#include <algorithm>

#include "core/lprlocation.h"
#include "core/lprtime.h"
#include "image/segmentation.h"
#include "read/slantcorrection.h"
#include "read/symbolcandidates.h"
#include "read/symbolfilters.h"
#include "read/symbollog.h"

namespace Kesto::razovu::math::Recognition19 {
namespace {

constexpr const char* kAllSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Location 1 plates use these symbols only.
constexpr const char* kLocation1Symbols = "ABCEHIKMOPTX0123456789";
constexpr const char* kConstructorName = "Kesto::razovu::math::Recognition19::CSymbSegmVarek::CSymbSegmVarek";
constexpr const char* kSegmentName = "Kesto::razovu::math::Recognition19::CSymbSegmVarek::SegmentSymb_VDF12_21rec";
constexpr const char* kProcName = "Kesto::razovu::math::Recognition19::CSymbSegmVarek::ProcPlateImage";

unsigned long long Elapsed(std::uint64_t& since) {
    const std::uint64_t now = GetTimeMs();
    const unsigned long long elapsed = now - since;
    since = now;
    return elapsed;
}

bool IsDigit(char symbol) { return symbol >= '0' && symbol <= '9'; }

void ReportPicture(CHtmlReport* report, const char* title, const std::uint8_t* picture, int width, int height,
                   std::span<const CLprRect> rects) {
    if (report == nullptr || !report->IsOpen()) {
        return;
    }
    report->OpenSection(title);
    if (picture != nullptr) {
        report->AddRawImage(picture, width, height);
    }
    for (const CLprRect& rect : rects) {
        report->AddRect(&rect, kSymbolReportColour);
    }
}

void CloseReportSection(CHtmlReport* report) {
    if (report != nullptr && report->IsOpen()) {
        report->CloseSection();
    }
}

}  // namespace

CSymbSegmVarek::CSymbSegmVarek(int location, CLprLogSink* sink, CHtmlReport* report, const std::string* /*directory*/,
                               bool doVerticalCorrection, std::span<const StorageEntry> models)
    : CLprLoggable(sink, report),
      templateSymbols_(location == kLocationQstRus ? kLocation1Symbols : kAllSymbols),
      doVerticalCorrection_(doVerticalCorrection) {
    // Location 1 reads with the location-1 symbol set that the model table holds.
    const std::string region = location == kLocationQstRus ? "sng" : "eu";
    const std::string symbols = templateSymbols_;
    filters_.resize(symbols.size());
    std::string loaded;
    for (const char symbol : symbols) {
        const std::string name = symbol + std::string("filter_") + region + ".rcf";
        CRcfFilter& filter = filters_[static_cast<std::size_t>(templateCount_)];
        const StorageEntry* entry = FindStorageEntry(models, name);
        if (entry == nullptr || !filter.LoadFromBlob(BlobBytes(*entry)) ||
            !filter.SetWindowSize(kSymbolWidth, kSymbolWidth, kSymbolZeroCell)) {
            modelsLoaded_ = false;
            LogMessage(kLevelError, kModuleRecognition, "%s - error reading symbol %s", kConstructorName, name.c_str());
            break;
        }
        loaded.push_back(symbol);
        ++templateCount_;
    }
    LogMessage(kLevelConfig, kModuleRecognition, "%s - Symbol cascades were read, %03d templates = %s", kConstructorName,
               templateCount_, loaded.c_str());
}

bool CSymbSegmVarek::Read19(const CLprRect& rect, const std::uint8_t* grey, int width, int height, SegmSymbol19& record) {
    const CLprRect cut = SymbolCutRect(rect, width, height);
    if (rect.Height() < kMinSymbolHeight || rect.Width() <= 0 || !cut.IsValid()) {
        return false;
    }
    ResampleSymbol(grey, width, cut, true, symbolPicture_);
    BuildSymbolIntegral(symbolPicture_, symbolIntegral_);
    record = SegmSymbol19();
    for (int i = 0; i < templateCount_; ++i) {
        const double raw = filters_[static_cast<std::size_t>(i)].GetWeight(symbolIntegral_.data());
        if (!(raw > 0.0)) {
            continue;
        }
        const char symbol = templateSymbols_[i];
        if (raw > record.confidence) {
            record.rect = rect;
            record.symbol = symbol;
            record.confidence = raw;
        }
        if (IsDigit(symbol) && raw > record.thirdConfidence) {
            record.thirdSymbol = symbol;
            record.thirdConfidence = raw;
        } else if (!IsDigit(symbol) && raw > record.secondConfidence) {
            record.secondSymbol = symbol;
            record.secondConfidence = raw;
        }
    }
    return true;
}

std::vector<SegmSymbol19> CSymbSegmVarek::SegmentSymb_VDF12_21rec(const std::uint8_t* grey, int width, int height) {
    std::vector<SegmSymbol19> symbols;
    candidates_.clear();
    if (grey == nullptr || width <= 0 || height <= 0) {
        return symbols;
    }
    std::uint64_t clock = GetTimeMs();
    std::uint64_t mapReady = clock;
    CHtmlReport* report = GetReport();
    const bool reporting = report != nullptr && report->IsOpen();
    const auto showLevel = [&](float level, const std::uint8_t* binary, std::span<const CLprRect> found) {
        report->AddParagraphF("bin = %f", static_cast<double>(level));
        report->AddRawImage(binary, width, height);
        for (const CLprRect& rect : found) {
            report->AddRect(&rect, kSymbolReportColour);
        }
    };
    ReportPicture(report, " binarization ", nullptr, width, height, {});
    candidates_ = CollectSymbolCandidates(grey, width, height, FindConnectedComponents, kRectListSize,
                                          reporting ? LevelObserver(showLevel) : LevelObserver(), mapReady);
    CloseReportSection(report);
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Plate fast binarization took %llu ms", kSegmentName,
               static_cast<unsigned long long>(mapReady - clock));
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Plate %d segmentations + intersection took %llu ms", kSegmentName,
               kBinarizationLevels, Elapsed(mapReady));
    ReportPicture(report, " intersected ", grey, width, height, candidates_);
    CloseReportSection(report);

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
    if (k > 0) {
        std::vector<CLprRect> halves(std::min(2 * bad.size(), kRectListSize));
        halves.resize(static_cast<std::size_t>(
            cut_1to2(grey, width, height, bad, static_cast<int>(widthSum / k), halves)));
        for (const CLprRect& half : halves) {
            read(half);
        }
        SortSymbolsByLeft(symbols);
    }
    RemoveOverlappingSymbols(symbols);
    LogMessage(kLevelDetail, kModuleRecognition, "%s - Filter + Recognition of %d candidates took %llu ms", kSegmentName,
               static_cast<int>(candidates_.size()), Elapsed(mapReady));
    return symbols;
}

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
    std::vector<std::uint8_t> picture(grey, grey + static_cast<std::ptrdiff_t>(width) * height);
    ReportPicture(report, "VD_19 rec - Main branch", nullptr, width, height, {});
    std::vector<SegmSymbol19> result = SegmentSymb_VDF12_21rec(picture.data(), width, height);
    CloseReportSection(report);
    chosenRects_ = candidates_;
    ReportPicture(report, "VD_19 rec - Main branch result", picture.data(), width, height, {});
    LogSymbolList(*this, result, " VD_19 rec - Main branch");
    CloseReportSection(report);
    LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Main branch took {MainBranch=%llu} ms", kProcName,
               Elapsed(clock));
    const std::uint8_t* finalPicture = picture.data();
    std::vector<std::uint8_t> contrast;
    if (doVerticalCorrection_) {
        const std::uint64_t secondStart = clock;
        contrast = picture;
        LocalContrast(contrast.data(), width, height);
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch LocalContrast took %llu ms", kProcName,
                   Elapsed(clock));
        GetBestNaklonPic1(contrast.data(), width, height, kMaxSlant19, picture.data());
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch GetBestNaklonPic1 took %llu ms",
                   kProcName, Elapsed(clock));
        ReportPicture(report, "VD_19 rec - Second branch", nullptr, width, height, {});
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch Image prepare took %llu ms", kProcName,
                   Elapsed(clock));
        std::vector<SegmSymbol19> second = SegmentSymb_VDF12_21rec(picture.data(), width, height);
        CloseReportSection(report);
        ReportPicture(report, "VD_19 rec - Second branch result", contrast.data(), width, height, {});
        LogSymbolList(*this, second, " VD_19 rec - Second branch");
        CloseReportSection(report);
        if (!result.empty() && !second.empty() && RunScoreMean19(second) > RunScoreMean19(result)) {
            LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch is better then main", kProcName);
            result = std::move(second);
            // Later stages cut where the winning run found its candidates.
            chosenRects_ = candidates_;
            finalPicture = contrast.data();
        }
        LogMessage(kLevelDetail, kModuleRecognition, "%s - VD_19 rec - Second branch took %llu ms", kProcName,
                   static_cast<unsigned long long>(GetTimeMs() - secondStart));
    }
    ReportPicture(report, "input final result image", finalPicture, width, height, {});
    LogSymbolList(*this, result, " VD_19 rec - Final");
    CloseReportSection(report);
    return result;
}

}  // namespace Kesto::razovu::math::Recognition19
