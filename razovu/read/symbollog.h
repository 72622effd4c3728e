#pragma once
// Log lines, timings and debug-report entries shared by both plate readers.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/htmlreport.h"
#include "core/lprloggable.h"
#include "core/lprtime.h"
#include "read/symbolcandidates.h"

namespace Kesto::razovu::math {

inline constexpr int kSymbolReportColour = 4;

// Milliseconds since `since`, which moves on to now.
inline unsigned long long ElapsedMs(std::uint64_t& since) {
    const std::uint64_t now = GetTimeMs();
    const unsigned long long elapsed = now - since;
    since = now;
    return elapsed;
}

inline bool IsReporting(const CHtmlReport* report) { return report != nullptr && report->IsOpen(); }

// Opens a report section, with the picture (and the rectangles) when given.
inline void OpenReportSection(CHtmlReport* report, const char* title, const std::uint8_t* picture = nullptr,
                              int width = 0, int height = 0, std::span<const CLprRect> rects = {}) {
    if (!IsReporting(report)) {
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

inline void CloseReportSection(CHtmlReport* report) {
    if (IsReporting(report)) {
        report->CloseSection();
    }
}

// A section of its own holding the picture with the rectangles.
inline void ReportRects(CHtmlReport* report, const char* title, const std::uint8_t* picture, int width, int height,
                        std::span<const CLprRect> rects) {
    OpenReportSection(report, title, picture, width, height, rects);
    CloseReportSection(report);
}

// Shows each binarisation level with the rectangles found on it; nothing without a report.
inline LevelObserver ReportLevels(CHtmlReport* report, int width, int height) {
    if (!IsReporting(report)) {
        return {};
    }
    return [report, width, height](float level, const std::uint8_t* binary, std::span<const CLprRect> found) {
        report->AddParagraphF("bin = %f", static_cast<double>(level));
        report->AddRawImage(binary, width, height);
        for (const CLprRect& rect : found) {
            report->AddRect(&rect, kSymbolReportColour);
        }
    };
}

template <typename Symbol>
std::string SymbolText(const std::vector<Symbol>& list) {
    std::string text;
    for (const Symbol& s : list) {
        text.push_back(s.symbol);
    }
    return text;
}

// One line per symbol and one with the text and the mean confidence (0 for an empty list); with
// the report open, the rectangles go on its current picture and the text below it.
template <typename Symbol>
void LogSymbolList(CLprLoggable& log, const std::vector<Symbol>& list, const char* label) {
    CHtmlReport* report = log.GetReport();
    const bool reporting = IsReporting(report);
    double sum = 0.0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Symbol& s = list[i];
        log.LogMessage(kLevelDetail, kModuleRecognition, "%s - Rect #%02d, [ %3d %3d - %3d %3d ]\t %c\t  %4.2f", label,
                       static_cast<int>(i), s.rect.left, s.rect.top, s.rect.right, s.rect.bottom, s.symbol, s.confidence);
        if (reporting) {
            report->AddRect(&s.rect, kSymbolReportColour);
        }
        sum += s.confidence;
    }
    const double mean = list.empty() ? 0.0 : sum / static_cast<double>(list.size());
    const std::string text = SymbolText(list);
    log.LogMessage(kLevelDetail, kModuleRecognition, "%s - <%s> = %4.2f", label, text.c_str(), mean);
    if (reporting) {
        report->AddParagraphF("%s = %4.2f", text.c_str(), mean);
    }
}

}  // namespace Kesto::razovu::math
