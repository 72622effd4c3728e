// Construction of the country detector and the check of one reading against one chain.
#include "country/markovcountrydetector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/argstring.h"

namespace Kesto::razovu::math {

namespace {

// Opens each log line written by the constructor.
constexpr const char* kConstructorName = "Kesto::razovu::math::CMarkovCountryDetector::CMarkovCountryDetector";

// Characters the recogniser may mistake for one another. Each character appears in only one group,
// and GetGroupSubstitutes offers the other members of its group. For example, "O" offers "0", "Q"
// and "D".
constexpr std::array<std::string_view, 9> kConfusableGroups = {"0OQD", "VY", "2Z", "X7", "A4",
                                                               "I1", "8B", "5S", "G6"};
// Only pairs that involve one of these are tried in the two-symbol search.
constexpr std::string_view kPairSymbols = "0OI1";
// The one GBR chain whose closing letters keep a "0".
constexpr std::string_view kIrelandChain = "GBR_XXX_0000_IRELAND";
// The number of closing positions in which a GBR "0" becomes "O".
constexpr std::size_t kGbrLetterTail = 3;
// FIN positions from this index on turn "I" into "1".
constexpr std::size_t kFinFirstRewritten = 3;

// rfind starting at 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool IsOneOrI(char character) { return character == '1' || character == 'I'; }

// True when the character already fits the segment's digit or letter class, and then no substitute
// is sought. A segment of any other class never fits, so a substitute is always sought for it.
bool FitsClass(const CPlateFormatSegment& segment, char character) {
    const bool digit = character >= '0' && character <= '9';
    const bool letter = character >= 'A' && character <= 'Z';
    return (segment.GetSymbolClass() == CPlateFormatSegment::kDigit && digit) ||
           (segment.GetSymbolClass() == CPlateFormatSegment::kNonDigit && letter);
}

// Skips the character itself and any substitute the segment does not accept.
void AppendAccepted(const CPlateFormatSegment& segment, char original, char substitute, std::string& out) {
    if (substitute != original && segment.Accepts(substitute)) {
        out.push_back(substitute);
    }
}

// Country habits the recogniser cannot know: GBR has no "I" and no "0" in its closing letters,
// FIN no "I" after its letters, IRL no "I" outside its county letters. `length` is the length of
// the sequence holding the character; `common` the positions that text, symbols and chain share.
char CorrectedCharacter(const CPlateFormat& chain, std::size_t position, std::size_t length, std::size_t common,
                        char character) {
    const std::string& name = chain.GetName();
    if (StartsWith(name, "GBR")) {
        if (character == 'I') {
            return '1';
        }
        const bool inTail = position + kGbrLetterTail >= length;
        return character == '0' && inTail && name != kIrelandChain ? 'O' : character;
    }
    if (character != 'I') {
        return character;
    }
    if (StartsWith(name, "FIN")) {
        return position >= kFinFirstRewritten ? '1' : character;
    }
    if (StartsWith(name, "IRL") && position < common &&
        chain.GetSegments()[position].GetKind() != CPlateFormatSegment::kNonDigit) {
        return '1';
    }
    return character;
}

// Text and symbols are corrected each with its own length, so the checked text and the stored
// candidate symbols agree.
void ApplyCountryCorrections(const CPlateFormat& chain, std::string& text, CChainCandidate& candidate) {
    const std::size_t common = std::min({text.size(), candidate.symbols.size(), chain.GetSegments().size()});
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = CorrectedCharacter(chain, i, text.size(), common, text[i]);
    }
    for (std::size_t i = 0; i < candidate.symbols.size(); ++i) {
        char& symbol = candidate.symbols[i].symbol;
        symbol = CorrectedCharacter(chain, i, candidate.symbols.size(), common, symbol);
    }
}

}  // namespace

std::span<const std::string_view> ConfusableGroups() { return kConfusableGroups; }

// Appends to `out` without clearing it, and is true only when something was appended. For a digit
// segment and "O", it tries "0", "Q" and "D" and keeps those the segment accepts.
bool GetGroupSubstitutes(const CPlateFormatSegment& segment, char character, std::string& out) {
    if (FitsClass(segment, character)) {
        return false;
    }
    const std::size_t before = out.size();
    for (const std::string_view group : kConfusableGroups) {
        if (group.find(character) == std::string_view::npos) {
            continue;
        }
        for (const char substitute : group) {
            AppendAccepted(segment, character, substitute, out);
        }
    }
    return out.size() > before;
}

// Works like GetGroupSubstitutes but takes its substitutes from the recogniser's alternatives for
// this symbol.
bool GetAlternativeSubstitutes(const CPlateFormatSegment& segment, const CLprSymbol& symbol, std::string& out) {
    if (FitsClass(segment, symbol.symbol)) {
        return false;
    }
    const std::size_t before = out.size();
    for (const CLprSymbolAlternative& alternative : symbol.alternatives) {
        AppendAccepted(segment, symbol.symbol, alternative.symbol, out);
    }
    return out.size() > before;
}

// The span from the leftmost left edge to the rightmost right edge over all symbols; no symbols
// gives 0.
int GetCoveringWidth(const CLprPlateResult& plate) {
    if (plate.symbols.empty()) {
        return 0;
    }
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (const CLprSymbol& symbol : plate.symbols) {
        left = std::min(left, symbol.rect.left);
        right = std::max(right, symbol.rect.right);
    }
    return right - left;
}

bool CheckPlacement(const CPlateFormat& chain, const std::vector<CLprSymbol>& symbols, uint32_t coveringWidth,
                    float& score) {
    const std::vector<CPlateFormatSegment>& segments = chain.GetSegments();
    // The gaps are fractions of the plate width; their products stay in single precision, as
    // the trained ranges were measured that way (double moves a window edge by a pixel).
    const float width = static_cast<float>(coveringWidth);
    const std::size_t count = std::min(symbols.size(), segments.size());
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const CLprSymbol& symbol = symbols[i];
        const CLprSymbol& next = symbols[i + 1];
        const float lowGap = segments[i].GetMinGap() * width;
        const float highGap = segments[i].GetMaxGap() * width;
        const int low = symbol.rect.right + static_cast<int>(std::floor(lowGap)) - 1;
        const int high = symbol.rect.right + static_cast<int>(std::ceil(highGap)) + 1;
        const int middle = low + (high - low) / 2;
        const int half = middle - low;
        const int x = next.rect.left;
        if (x >= low && x <= high) {
            score += half == 0 ? 1.0f : static_cast<float>(std::abs(x - middle)) / static_cast<float>(half);
            continue;
        }
        // An edge left of the window always fails. One to its right passes only when a "1" or "I"
        // is involved and the overshoot is less than that symbol's width.
        if (x < low) {
            return false;
        }
        // A narrow "1" or "I" may sit inside a wider glyph's cell.
        const bool narrowNext = IsOneOrI(next.symbol) && x - low < next.rect.Width();
        const bool narrowThis = IsOneOrI(symbol.symbol) && x - low < symbol.rect.Width();
        if (!narrowNext && !narrowThis) {
            return false;
        }
    }
    return true;
}

std::string GetCandidateText(const CChainCandidate& candidate) {
    std::string text;
    text.reserve(candidate.symbols.size());
    for (const CLprSymbol& symbol : candidate.symbols) {
        text.push_back(symbol.symbol);
    }
    return text;
}

// Chains come from CreatePlateFormats for `location`. When none are built, the loop is skipped and
// both length limits keep their initial values. Otherwise they become the smallest and largest
// segment counts.
CMarkovCountryDetector::CMarkovCountryDetector(CLprLogSink* sink, int location, bool doCountrySemantics,
                                               bool doCountryExplain, bool doCountryHoleSymbol,
                                               bool doCountryExtraSymbol, std::span<const StorageEntry> fontFiles)
    : CLprLoggable(sink),
      fonts_(sink, fontFiles),
      doCountrySemantics_(doCountrySemantics),
      doCountryExplain_(doCountryExplain),
      doCountryHoleSymbol_(doCountryHoleSymbol),
      doCountryExtraSymbol_(doCountryExtraSymbol) {
    CreatePlateFormats(chains_, location);
    if (chains_.empty()) {
        return;
    }
    minChainLength_ = std::numeric_limits<uint32_t>::max();
    for (const auto& chain : chains_) {
        const auto segments = static_cast<uint32_t>(chain->GetSegments().size());
        std::string pattern;
        chain->ToPattern(pattern);
        LogMessage(kLevelConfig, kModuleSemantics, "%s - Chain %s read, %d nodes - %s", kConstructorName,
                   chain->GetName().c_str(), static_cast<int>(segments), pattern.c_str());
        minChainLength_ = std::min(minChainLength_, segments);
        maxChainLength_ = std::max(maxChainLength_, segments);
    }
}

CMarkovCountryDetector::~CMarkovCountryDetector() { ReleasePlateFormats(chains_); }

// Text is added to the explanation only when explaining is switched on.
void CMarkovCountryDetector::Explain(CChainCandidate& candidate, const std::string& line) const {
    if (doCountryExplain_) {
        candidate.explanation += line;
    }
}

// Only a chain with exactly one segment per symbol is checked, and `accepted` is left untouched
// when the counts differ. Otherwise it is overwritten. The reading passes as it stands or after
// one or two substitutions. The placement check then scores the candidate's symbols, which may
// have been substituted, while CheckSymbols sees the plate's own symbols. A candidate passing both
// goes to the strict or non-strict list. Any other candidate goes to the rejected list with
// kRejectedCoordinateScore.
void CMarkovCountryDetector::CheckChain(const CPlateFormat& chain, const CLprPlateResult& plate,
                                        uint32_t coveringWidth, CCountryChains& chains, int nonStrictSymbol,
                                        bool& accepted, bool intoNonStrict, float penalty) {
    if (chain.GetSegments().size() != plate.symbols.size()) {
        return;
    }
    CChainCandidate candidate;
    candidate.symbols = plate.symbols;
    candidate.explanation = chain.GetName() + "\n";
    std::string text = plate.text;
    ApplyCountryCorrections(chain, text, candidate);

    const bool alphabet = CheckAlphabet(chain, text);
    Explain(candidate, alphabet ? "alphabet    : PASS\n" : "alphabet    : FAIL\n");
    bool semantics = false;
    if (alphabet) {
        semantics = chain.CheckSemantics(text);
        Explain(candidate, semantics ? "semantics   : PASS\n" : "semantics   : FAIL\n");
    }
    accepted = (alphabet && semantics) || TrySingleSubstitution(chain, plate, text, candidate, alphabet) ||
               TryDoubleSubstitution(chain, plate, text, candidate, alphabet);
    if (!accepted) {
        return;
    }
    const bool placed = CheckPlacement(chain, candidate.symbols, coveringWidth, candidate.coordinateScore);
    Explain(candidate, placed ? "coordinates : PASS\n" : "coordinates : FAIL\n");
    const bool symbolsPass = chain.CheckSymbols(plate);
    candidate.coordinateScore += penalty;
    candidate.name = chain.GetName();
    if (placed && symbolsPass) {
        candidate.nonStrictSymbol = nonStrictSymbol;
        (intoNonStrict ? chains.nonStrict : chains.strict).push_back(std::move(candidate));
    } else {
        candidate.coordinateScore = CChainCandidate::kRejectedCoordinateScore;
        chains.rejected.push_back(std::move(candidate));
    }
}

// The chain chooses the source of substitutes: the confusable groups, or the recogniser's
// alternatives for the symbol. A position past the segments or the symbols gives none.
bool CMarkovCountryDetector::GetSubstitutes(const CPlateFormat& chain, const CLprPlateResult& plate,
                                            size_t position, char character, std::string& out) const {
    const std::vector<CPlateFormatSegment>& segments = chain.GetSegments();
    if (position >= segments.size() || position >= plate.symbols.size()) {
        return false;
    }
    return chain.IsSubstitutionSource() ? GetGroupSubstitutes(segments[position], character, out)
                                        : GetAlternativeSubstitutes(segments[position], plate.symbols[position], out);
}

// The alphabet is checked again only when the unaltered text failed it.
bool CMarkovCountryDetector::TextPasses(const CPlateFormat& chain, const std::string& text,
                                        bool alphabetPassed) const {
    if (!alphabetPassed && !CheckAlphabet(chain, text)) {
        return false;
    }
    return chain.CheckSemantics(text);
}

// Positions are tried left to right and substitutes in the order found, and the first trial text
// that passes wins. Substitutes are sought for the recogniser's own symbol, while the trial edits
// the corrected text. The symbol's confidence is added to the coordinate score.
bool CMarkovCountryDetector::TrySingleSubstitution(const CPlateFormat& chain, const CLprPlateResult& plate,
                                                   const std::string& text, CChainCandidate& candidate,
                                                   bool alphabetPassed) {
    for (std::size_t i = 0; i < text.size() && i < plate.symbols.size(); ++i) {
        std::string substitutes;
        if (!GetSubstitutes(chain, plate, i, plate.symbols[i].symbol, substitutes)) {
            continue;
        }
        for (const char substitute : substitutes) {
            std::string trial = text;
            trial[i] = substitute;
            if (!TextPasses(chain, trial, alphabetPassed)) {
                continue;
            }
            candidate.symbols[i].symbol = substitute;
            Explain(candidate, CArgString("  subst %1 > %2 at %3  PASS \n")
                                   .Arg(std::string(1, text[i]))
                                   .Arg(std::string(1, substitute))
                                   .Arg(static_cast<int>(i)));
            candidate.nonStrictSymbol = static_cast<int32_t>(i);
            candidate.coordinateScore += plate.symbols[i].confidence;
            return true;
        }
    }
    return false;
}

// Tries every pair i < j in which at least one character is "0", "O", "I" or "1", and both
// positions need substitutes. The first combination that passes is kept. The recorded non-strict
// symbol is the left position, and both confidences are added to the coordinate score.
bool CMarkovCountryDetector::TryDoubleSubstitution(const CPlateFormat& chain, const CLprPlateResult& plate,
                                                   const std::string& text, CChainCandidate& candidate,
                                                   bool alphabetPassed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (std::size_t j = i + 1; j < text.size(); ++j) {
            if (kPairSymbols.find(text[i]) == std::string_view::npos &&
                kPairSymbols.find(text[j]) == std::string_view::npos) {
                continue;
            }
            std::string first;
            std::string second;
            if (!GetSubstitutes(chain, plate, i, text[i], first) || !GetSubstitutes(chain, plate, j, text[j], second)) {
                continue;
            }
            for (const char ci : first) {
                for (const char cj : second) {
                    std::string trial = text;
                    trial[i] = ci;
                    trial[j] = cj;
                    if (!TextPasses(chain, trial, alphabetPassed)) {
                        continue;
                    }
                    LogMessage(kLevelDetail, kModuleSemantics, "chain %s  : substitution accepted, text : %s",
                               chain.GetName().c_str(), trial.c_str());
                    candidate.symbols[i].symbol = ci;
                    candidate.symbols[j].symbol = cj;
                    Explain(candidate, CArgString("  subst %1 > %2 at %3; %4 > %5 at %6  PASS \n")
                                           .Arg(std::string(1, text[i]))
                                           .Arg(std::string(1, ci))
                                           .Arg(static_cast<int>(i))
                                           .Arg(std::string(1, text[j]))
                                           .Arg(std::string(1, cj))
                                           .Arg(static_cast<int>(j)));
                    candidate.nonStrictSymbol = static_cast<int32_t>(i);
                    candidate.coordinateScore += plate.symbols[i].confidence + plate.symbols[j].confidence;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace Kesto::razovu::math
