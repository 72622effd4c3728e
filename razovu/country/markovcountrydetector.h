#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/countrychains.h"
#include "core/lprengines.h"
#include "core/lprloggable.h"
#include "core/modelstorage.h"
#include "country/fontdetector.h"
#include "formats/countryformatlist.h"

namespace Kesto::razovu::math {

// Decides which plate format (chain), and so which country, a reading belongs to: checks the
// reading against every chain of the location, with confusable-symbol substitutions and a test
// of the symbols' horizontal placement, then ranks the accepted chains by font and placement.
class CMarkovCountryDetector : public ILprCountryDetector, public CLprLoggable {
public:
    // Weight of the placement part of a candidate's combined score.
    static constexpr float kChainScoreWeight = 0.1f;

    CMarkovCountryDetector(CLprLogSink* sink, int location, bool doCountrySemantics, bool doCountryExplain,
                           bool doCountryHoleSymbol, bool doCountryExtraSymbol,
                           std::span<const StorageEntry> fontFiles = EmbeddedModelFiles());
    ~CMarkovCountryDetector() override;

    // Writes the plate's standard, country (or "XX") and font weight; always succeeds.
    LprResult DetectCountry(CLprPlateResult& plate, CCountryChains& chains) override;

    // Checks one chain against the reading and files an accepted candidate in `chains`.
    // `accepted` is written only when the chain has as many segments as the reading symbols.
    void CheckChain(const CPlateFormat& chain, const CLprPlateResult& plate, uint32_t coveringWidth,
                    CCountryChains& chains, int nonStrictSymbol, bool& accepted, bool intoNonStrict,
                    float penalty);

    uint32_t GetMinChainLength() const { return minChainLength_; }
    uint32_t GetMaxChainLength() const { return maxChainLength_; }

private:
    bool TrySingleSubstitution(const CPlateFormat& chain, const CLprPlateResult& plate, const std::string& text,
                               CChainCandidate& candidate, bool alphabetPassed);
    bool TryDoubleSubstitution(const CPlateFormat& chain, const CLprPlateResult& plate, const std::string& text,
                               CChainCandidate& candidate, bool alphabetPassed);
    bool GetSubstitutes(const CPlateFormat& chain, const CLprPlateResult& plate, size_t position, char character,
                        std::string& out) const;
    bool TextPasses(const CPlateFormat& chain, const std::string& text, bool alphabetPassed) const;
    void Explain(CChainCandidate& candidate, const std::string& line) const;

    void DropSmallLeadingSymbols(CLprPlateResult& plate);
    void CheckStrictChains(CCountryChains& chains, const CLprPlateResult& plate, uint32_t coveringWidth);
    void SearchExtraSymbol(CCountryChains& chains, CLprPlateResult& plate, bool stopAtFirst);
    bool ChainApplies(const CPlateFormat& chain, const CLprPlateResult& plate) const;
    void PrintChains(const std::vector<CChainCandidate>& list);
    std::string ExplainCountry(const CCountryChains& chains, bool textChosen) const;

    PlateFormatList chains_;
    CFontDetector fonts_;
    uint32_t minChainLength_ = 0;
    uint32_t maxChainLength_ = 0;
    bool doCountrySemantics_;
    bool doCountryExplain_;
    bool doCountryHoleSymbol_;
    bool doCountryExtraSymbol_;
};

// Confusable characters that the recogniser mixes up, searched in this order.
std::span<const std::string_view> ConfusableGroups();

// Appends the characters that a segment accepts in place of `character` from its confusable
// groups; false when the character already fits the segment's class or nothing was appended.
bool GetGroupSubstitutes(const CPlateFormatSegment& segment, char character, std::string& out);

// Appends the recogniser's alternatives for the symbol that the segment accepts, best first.
bool GetAlternativeSubstitutes(const CPlateFormatSegment& segment, const CLprSymbol& symbol, std::string& out);

// Width of the smallest box around every symbol; 0 without symbols.
int GetCoveringWidth(const CLprPlateResult& plate);

// Whether the symbols stand where the chain's gap ranges expect each next one, adding the
// deviations (and 1.0 for a zero-width window) to `score`.
bool CheckPlacement(const CPlateFormat& chain, const std::vector<CLprSymbol>& symbols, uint32_t coveringWidth,
                    float& score);

// The candidate's symbol characters in order.
std::string GetCandidateText(const CChainCandidate& candidate);

// Ranking orders, stable among equals.
bool CompareByCoordinates(const CChainCandidate& a, const CChainCandidate& b);
bool CompareByFont(const CChainCandidate& a, const CChainCandidate& b);

// Moves the first candidate's country to the front, ordered by coordinate score.
void GroupByFirstCountry(std::vector<CChainCandidate>& list);

// Combined score of a candidate against its list's best coordinate score.
float CombinedChainScore(const CChainCandidate& candidate, float bestCoordinateScore);

}  // namespace Kesto::razovu::math
