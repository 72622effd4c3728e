#pragma once
// Log lines and report entries of a read symbol list, shared by both plate readers.

#include <string>
#include <vector>

#include "core/htmlreport.h"
#include "core/lprloggable.h"

namespace Kesto::razovu::math {

inline constexpr int kSymbolReportColour = 4;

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
    const bool reporting = report != nullptr && report->IsOpen();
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
