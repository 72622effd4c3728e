#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lprplateresult.h"

namespace Kesto::razovu {

// Glyph order of the country fonts as well as the set a "any symbol" position takes.
inline constexpr std::string_view AlphabetFull = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr std::string_view AlphabetDigits = "0123456789";
inline constexpr std::string_view AlphabetLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The symbol that stands for "not read": every position accepts it.
inline constexpr char kWildcardSymbol = '_';

// One symbol position of a plate layout: what it may hold and where the next symbol may stand.
class CPlateFormatSegment {
public:
    enum Kind : int { kAnySymbol = 0, kNonDigit = 1, kDigit = 2, kFromAlphabet = 3 };

    // `previous` is the position parsed just before this one in the same format text; a text
    // with fewer than four fields copies its kind (none: any symbol).
    explicit CPlateFormatSegment(const std::string& text,
                                 const CPlateFormatSegment* previous = nullptr);

    void Parse(const std::string& text, const CPlateFormatSegment* previous = nullptr);
    bool Accepts(char ch) const;
    void ToString(std::string& out) const;

    int GetKind() const { return kind_; }
    const std::string& GetAlphabet() const { return alphabet_; }
    float GetMinGap() const { return minGap_; }
    float GetMaxGap() const { return maxGap_; }
    int GetSymbolClass() const { return symbolClass_; }

private:
    void DeriveSymbolClass();

    int kind_ = kAnySymbol;
    std::string alphabet_;
    float minGap_ = 0.0f;
    float maxGap_ = 0.0f;
    int symbolClass_ = kAnySymbol;
};

// One layout of one country's plates, built from its format text
// NAME ( "!" KIND ";" ALPHABET ";" MIN ";" MAX ";" )*.
class CPlateFormat {
public:
    CPlateFormat(const std::string& text, bool first, bool substitutionSource, int number);
    virtual ~CPlateFormat() = default;

    CPlateFormat(const CPlateFormat&) = delete;
    CPlateFormat& operator=(const CPlateFormat&) = delete;

    // The country's test of a candidate text, one character per position.
    virtual bool CheckSemantics(const std::string& text) const;
    // A test of the whole reading once its text has passed; no built-in format narrows it.
    virtual bool CheckSymbols(const CLprPlateResult& plate) const;
    virtual void Parse(const std::string& text);
    virtual void ToString(std::string& out) const;
    virtual void ToPattern(std::string& out) const;

    const std::string& GetName() const { return name_; }
    const std::vector<CPlateFormatSegment>& GetSegments() const { return segments_; }
    bool IsFirst() const { return first_; }
    void SetFirst(bool first) { first_ = first; }
    int GetNumber() const { return number_; }
    // Set: replacement symbols come from the fixed confusable groups, not the reader's alternatives.
    bool IsSubstitutionSource() const { return substitutionSource_; }

private:
    std::vector<CPlateFormatSegment> segments_;
    std::string name_;
    bool first_;
    bool substitutionSource_;
    int number_;
};

// Whether every character of `text` is allowed at its position of `format`.
bool CheckAlphabet(const CPlateFormat& format, const std::string& text);

}  // namespace Kesto::razovu
