// Country detection of one plate: length gates, chain checks, ranking and recording the winner.
#include <algorithm>
#include <cstdint>

#include "core/argstring.h"
#include "core/lprtime.h"
#include "country/markovcountrydetector.h"

namespace Kesto::razovu::math {

namespace {

// Prefixed to the frame-level summary log line that DetectCountry writes for every plate that
// passes the length gates.
constexpr const char* kDetectName = "Kesto::razovu::math::CMarkovCountryDetector::DetectCountry";
// Written to plate.countries when the plate fails a length gate or when no chain accepted the
// reading.
constexpr const char* kNoCountry = "XX";
// A leading symbol this much lower than its neighbours is a mark in front of the number.
constexpr float kSmallSymbolRatio = 0.6f;
// Alternatives scoring within this factor of the read character's own score are kept.
constexpr float kAlternativeMargin = 1.02f;

// Keeps the alternatives that score at least the read character's score / 1.02, and the best
// one below that; none when the read character is not among them.
void TrimAlternatives(CLprSymbol& symbol) {
    std::vector<CLprSymbolAlternative>& alternatives = symbol.alternatives;
    const auto own = std::find_if(alternatives.begin(), alternatives.end(),
                                  [&](const CLprSymbolAlternative& a) { return a.symbol == symbol.symbol; });
    // A threshold of zero empties the list. This happens when the read character is not among its
    // own alternatives, and also when its own score is exactly 0. Example: an own score of 0.51
    // gives a threshold of 0.5.
    const float threshold = own == alternatives.end() ? 0.0f : own->score / kAlternativeMargin;
    if (threshold == 0.0f) {
        alternatives.clear();
        return;
    }
    // Everything up to and including the first alternative below the threshold is kept, and
    // everything after it is dropped whatever its score. Example: with a threshold of 0.5, the
    // list [A 0.9, B 0.51, C 0.45, D 0.3] stops at C and keeps A, B and C.
    const auto below = std::find_if(alternatives.begin(), alternatives.end(),
                                    [&](const CLprSymbolAlternative& a) { return a.score < threshold; });
    if (below != alternatives.end()) {
        alternatives.erase(below + 1, alternatives.end());
    }
}

// Appends to plate.standard rather than replacing it, so DetectCountry clears standard before
// calling this. fontWeight is the mean font value per symbol and stays unchanged for a candidate
// with no symbols.
void RecordChain(const CChainCandidate& candidate, CLprPlateResult& plate) {
    plate.standard += candidate.name;
    if (!candidate.symbols.empty()) {
        plate.fontWeight = candidate.fontSum / static_cast<float>(candidate.symbols.size());
    }
    const std::string code = CountryCodeOf(candidate.name);
    // This is a substring search, so a code already contained anywhere in the list is not added
    // again. Example: an empty string becomes "DE", and "DE" plus a PL chain becomes "DE PL".
    if (plate.countries.find(code) == std::string::npos) {
        if (!plate.countries.empty()) {
            plate.countries += " ";
        }
        plate.countries += code;
    }
}

void AppendChainExplanation(const CChainCandidate& candidate, std::string& text) {
    text += GetCandidateText(candidate) + "\n" + candidate.explanation + "\n";
}

// Takes the best placement from the front, so the list must already be sorted by
// CompareByCoordinates. DetectCountry does that before calling this. An empty list leaves the
// fallback of 1.0 unused.
void ScoreList(std::vector<CChainCandidate>& list) {
    const float best = list.empty() ? 1.0f : list.front().coordinateScore;
    for (CChainCandidate& candidate : list) {
        candidate.score = CombinedChainScore(candidate, best);
    }
}

// The text may hold fewer characters than there are symbols, so its erase is guarded. The symbol
// erase relies on callers passing a position below the symbol count.
void RemoveSymbol(CLprPlateResult& plate, std::size_t position) {
    if (position < plate.text.size()) {
        plate.text.erase(position, 1);
    }
    plate.symbols.erase(plate.symbols.begin() + static_cast<std::ptrdiff_t>(position));
}

}  // namespace

// Ascending order, because a lower coordinate score means smaller placement deviations and so
// ranks first.
bool CompareByCoordinates(const CChainCandidate& a, const CChainCandidate& b) {
    return a.coordinateScore < b.coordinateScore;
}

bool CompareByFont(const CChainCandidate& a, const CChainCandidate& b) { return a.fontSum > b.fontSum; }

// The stable partition keeps the font order among the other countries. Only the group of the first
// candidate's country is then reordered by placement. Example: [DE a, PL b, DE c] becomes [DE a,
// DE c, PL b], and the two DE entries are then sorted by coordinateScore, so the front may no
// longer have the highest font sum.
void GroupByFirstCountry(std::vector<CChainCandidate>& list) {
    if (list.empty()) {
        return;
    }
    const std::string first = CountryCodeOf(list.front().name);
    const auto others = std::stable_partition(
        list.begin(), list.end(), [&](const CChainCandidate& c) { return CountryCodeOf(c.name) == first; });
    std::stable_sort(list.begin(), others, CompareByCoordinates);
}

float CombinedChainScore(const CChainCandidate& candidate, float bestCoordinateScore) {
    const float lambda = CMarkovCountryDetector::kChainScoreWeight;
    const float fontMean = candidate.symbols.empty() ? 0.0f : candidate.fontSum / static_cast<float>(candidate.symbols.size());
    // A perfect best placement scores 0: compare against 1 then, not divide by zero.
    const float reference = bestCoordinateScore == 0.0f ? 1.0f : bestCoordinateScore;
    const float placement = candidate.coordinateScore / reference;
    constexpr float kFontless = 0.01f;
    // A candidate without font evidence is scored by placement alone: 0.99 * 1.5 = 1.485 for the
    // example above.
    if (fontMean < kFontless) {
        return (1.0f - lambda / 10.0f) * placement;
    }
    return lambda / (placement + 1.0f) + (1.0f - lambda) * fontMean;
}

// With no country preset, every chain is tried. Otherwise only a chain whose full name equals
// plate.countries is tried.
bool CMarkovCountryDetector::ChainApplies(const CPlateFormat& chain, const CLprPlateResult& plate) const {
    return plate.countries.empty() || plate.countries == chain.GetName();
}

// Needs three symbols, because both tests compare against the second or third height. Example:
// heights 10, 20, 20 give 12 > 10, so one symbol is dropped. Heights 10, 11, 20 fail the first
// test, since 6.6 is not above 10, but both 10 and 11 are below 12, so two are dropped.
void CMarkovCountryDetector::DropSmallLeadingSymbols(CLprPlateResult& plate) {
    if (plate.symbols.size() < 3) {
        return;
    }
    const float h0 = static_cast<float>(plate.symbols[0].rect.Height());
    const float h1 = static_cast<float>(plate.symbols[1].rect.Height());
    const float h2 = static_cast<float>(plate.symbols[2].rect.Height());
    std::size_t dropped = 0;
    if (kSmallSymbolRatio * h1 > h0) {
        dropped = 1;
    } else if (h0 < kSmallSymbolRatio * h2 && h1 < kSmallSymbolRatio * h2) {
        dropped = 2;
    } else {
        return;
    }
    // The dropped characters are kept in removedPrefix. The text erase is clamped because the text
    // can be shorter than the symbol list.
    plate.removedPrefix = plate.text.substr(0, dropped);
    plate.text.erase(0, std::min(dropped, plate.text.size()));
    plate.symbols.erase(plate.symbols.begin(), plate.symbols.begin() + static_cast<std::ptrdiff_t>(dropped));
}

void CMarkovCountryDetector::CheckStrictChains(CCountryChains& chains, const CLprPlateResult& plate,
                                               uint32_t coveringWidth) {
    for (const auto& chain : chains_) {
        if (!ChainApplies(*chain, plate)) {
            continue;
        }
        bool accepted = false;
        // A nonStrictSymbol of -1 with intoNonStrict false and no penalty files each accepted
        // chain as a strict match of the full reading. found is OR-ed, so one accepting chain is
        // enough.
        CheckChain(*chain, plate, coveringWidth, chains, -1, accepted, false, 0.0f);
        chains.found = chains.found || accepted;
    }
}

// Removes one symbol at a time, restoring the saved state before each removal, so no two symbols
// are ever missing together. The final restore leaves the plate as it was on entry. When called
// from DetectCountry, the saved symbols already have their alternatives trimmed.
void CMarkovCountryDetector::SearchExtraSymbol(CCountryChains& chains, CLprPlateResult& plate, bool stopAtFirst) {
    const std::string savedText = plate.text;
    const std::vector<CLprSymbol> savedSymbols = plate.symbols;
    const auto restore = [&] {
        plate.text = savedText;
        plate.symbols = savedSymbols;
    };
    for (std::size_t i = 0; i < savedSymbols.size(); ++i) {
        restore();
        RemoveSymbol(plate, i);
        // The width is measured from the first symbol's left edge to the last symbol's right edge
        // after the removal, not with GetCoveringWidth.
        const int width = plate.symbols.empty() ? 0 : plate.symbols.back().rect.right - plate.symbols.front().rect.left;
        for (const auto& chain : chains_) {
            if (!ChainApplies(*chain, plate)) {
                continue;
            }
            bool accepted = false;
            // Filed as non-strict with the removed index, and the removed symbol's confidence is
            // passed as the penalty.
            CheckChain(*chain, plate, static_cast<uint32_t>(width), chains, static_cast<int>(i), accepted, true,
                       savedSymbols[i].confidence);
            chains.found = chains.found || accepted;
            if (!accepted) {
                continue;
            }
            if (doCountryExplain_) {
                chains.explanation += CArgString("semantic PASS for %1, when #%2 symbol removed\n")
                                          .Arg(chain->GetName())
                                          .Arg(static_cast<int>(i));
            }
            if (stopAtFirst) {
                restore();
                return;
            }
        }
    }
    restore();
}

void CMarkovCountryDetector::PrintChains(const std::vector<CChainCandidate>& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        const CChainCandidate& candidate = list[k];
        LogMessage(kLevelDetail, kModuleSemantics,
                   "Chain #%u %s : %s / %7.4f - coords %5.2f font %5.2f, non strict symbol #%d ",
                   static_cast<unsigned>(k), candidate.name.c_str(), GetCandidateText(candidate).c_str(),
                   static_cast<double>(candidate.score), static_cast<double>(candidate.coordinateScore),
                   static_cast<double>(candidate.fontSum), candidate.nonStrictSymbol);
    }
}

// Once a candidate text has been chosen, only the three section titles follow the collected
// explanation. The per-candidate lines are written only when nothing was chosen.
std::string CMarkovCountryDetector::ExplainCountry(const CCountryChains& chains, bool textChosen) const {
    std::string text = chains.explanation + "\n";
    const auto appendList = [&](const char* title, const std::vector<CChainCandidate>& list) {
        text += title;
        if (textChosen) {
            return;
        }
        for (const CChainCandidate& candidate : list) {
            AppendChainExplanation(candidate, text);
        }
    };
    appendList("Strict : \n", chains.strict);
    appendList("NonStrict : \n", chains.nonStrict);
    appendList("Semantics : \n", chains.rejected);
    return text;
}

LprResult CMarkovCountryDetector::DetectCountry(CLprPlateResult& plate, CCountryChains& chains) {
    // Computed in signed 64 bits so that a minimum of 0 minus the hole allowance gives -1 rather
    // than wrapping the unsigned length. Example: a minimum of 5 with hole symbols enabled accepts
    // 4 symbols.
    const int64_t shortest = static_cast<int64_t>(minChainLength_) - (doCountryHoleSymbol_ ? 1 : 0);
    if (static_cast<int64_t>(plate.symbols.size()) < shortest) {
        plate.countries = kNoCountry;
        chains.explanation = "Too short plate";
        return kLprNoError;
    }
    // Runs after the short gate but before the long gate, so a reading one or two small marks too
    // long can still pass.
    DropSmallLeadingSymbols(plate);
    const int64_t longest = static_cast<int64_t>(maxChainLength_) + (doCountryExtraSymbol_ ? 1 : 0);
    if (static_cast<int64_t>(plate.symbols.size()) > longest) {
        plate.countries = kNoCountry;
        chains.explanation = "Too long plate";
        return kLprNoError;
    }

    const uint64_t start = GetTimeMs();
    // Negative widths are clamped to 0 before the unsigned cast.
    const auto coveringWidth = static_cast<uint32_t>(std::max(GetCoveringWidth(plate), 0));
    // Only the strict and non-strict lists and found are reset here. The explanation and the
    // rejected list keep whatever the caller passed in.
    chains.strict.clear();
    chains.nonStrict.clear();
    chains.found = false;
    // Keeps the untrimmed alternatives so they can be restored after the chain checks.
    const std::vector<CLprSymbol> savedSymbols = plate.symbols;
    for (CLprSymbol& symbol : plate.symbols) {
        TrimAlternatives(symbol);
    }

    CheckStrictChains(chains, plate, coveringWidth);
    // The extra-symbol search runs only when the full reading produced no candidate of either
    // kind.
    if (chains.strict.empty() && chains.nonStrict.empty() && doCountryExtraSymbol_) {
        chains.explanation += "No strict match, Extra symbols search triggered\n";
        SearchExtraSymbol(chains, plate, false);
    }
    // The coordinate sort must come before ScoreList, which takes each list's front as its best
    // placement.
    std::stable_sort(chains.strict.begin(), chains.strict.end(), CompareByCoordinates);
    std::stable_sort(chains.nonStrict.begin(), chains.nonStrict.end(), CompareByCoordinates);
    fonts_.GetFontWeight(plate, chains.strict);
    fonts_.GetFontWeight(plate, chains.nonStrict);
    ScoreList(chains.strict);
    ScoreList(chains.nonStrict);
    // The stable font sort keeps the coordinate order among equal font sums, and grouping then
    // pulls the leading country's chains to the front.
    for (std::vector<CChainCandidate>* list : {&chains.strict, &chains.nonStrict}) {
        std::stable_sort(list->begin(), list->end(), CompareByFont);
        GroupByFirstCountry(*list);
    }

    const CChainCandidate* chosen = nullptr;
    if (!chains.found) {
        plate.standard.clear();
        plate.countries = kNoCountry;
    } else if (!chains.strict.empty()) {
        plate.countries.clear();
        plate.standard.clear();
        chosen = &chains.strict.front();
    } else {
        plate.countries.clear();
        // If found is set but both lists are empty, countries is left empty and the previous
        // standard is kept.
        if (!chains.nonStrict.empty()) {
            plate.standard.clear();
            chosen = &chains.nonStrict.front();
        }
    }
    std::string chosenText;
    if (chosen != nullptr) {
        RecordChain(*chosen, plate);
        chosenText = GetCandidateText(*chosen);
    }
    // Stays false when the chosen candidate has no symbols, which also disables replacement below.
    const bool textChosen = !chosenText.empty();

    if (chains.found) {
        LogMessage(kLevelDetail, kModuleSemantics, "Strict check chains for %s", plate.text.c_str());
        PrintChains(chains.strict);
        LogMessage(kLevelDetail, kModuleSemantics, "NonStrict check chains for %s", plate.text.c_str());
        PrintChains(chains.nonStrict);
    } else {
        LogMessage(kLevelDetail, kModuleSemantics, "%s : semantics check failed !", plate.text.c_str());
    }
    LogMessage(kLevelFrame, kModuleSemantics, "%s - For plate %s - detected standart %s, country %s in {SemanticsMD=%llu} ms",
               kDetectName, plate.text.c_str(), plate.standard.c_str(), plate.countries.c_str(),
               static_cast<unsigned long long>(GetTimeMs() - start));

    // Restores the saved alternatives by index. The symbol count matches the saved copy because
    // the extra-symbol search restores the plate on exit.
    for (std::size_t i = 0; i < plate.symbols.size(); ++i) {
        plate.symbols[i].alternatives = savedSymbols[i].alternatives;
    }
    // Without semantics enabled, the reading is kept and the chosen text is only logged as
    // "assuming".
    const bool replace = doCountrySemantics_ && textChosen;
    LogMessage(kLevelDetail, kModuleSemantics, "Country detected : %s at raw [ %s ], %s [ %s ],  standart : %s",
               plate.countries.c_str(), plate.rawText.c_str(), replace ? "replaced with" : "assuming",
               chosenText.c_str(), plate.standard.c_str());
    if (replace) {
        plate.text = chosenText;
        // Takes the candidate's symbols, which replace the alternatives restored just above.
        plate.symbols = chosen->symbols;
    }
    if (doCountryExplain_) {
        LogMessage(kLevelDetail, kModuleSemantics, "Country detector explanation : %s",
                   ExplainCountry(chains, textChosen).c_str());
    }
    // Gate failures and plates with no matching chain also return success, with "XX" as their
    // country.
    return kLprNoError;
}

}  // namespace Kesto::razovu::math
