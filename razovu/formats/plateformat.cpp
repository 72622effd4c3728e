/*
 * Parses format texts into symbol positions and checks candidate texts against them.
 * CPlateFormat::Parse splits a text at "!" into a name and one piece per position. Each
 * CPlateFormatSegment splits its piece at ";" into kind, alphabet and two gaps, and falls back to
 * the previous position's kind when the piece is short. Accepts and CheckAlphabet then test a text
 * character by character, while ToString and ToPattern write a format back out.
 */
#include "formats/plateformat.h"

#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include "formats/splitstring.h"

namespace Kesto::razovu {

namespace {

constexpr char kSegmentSeparator[] = "!";
constexpr char kFieldSeparator[] = ";";
constexpr std::size_t kSegmentFields = 4;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// Leading decimal integer as the C library reads it; no digits give 0.
int ReadKind(const std::string& field)
{
    // strtol returns a long, which can be wider than int, so out-of-range values are clamped
    // rather than truncated.
    const long value = std::strtol(field.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Gaps are always written with a decimal point, whatever locale the host runs in.
float ReadGap(const std::string& field)
{
    std::istringstream stream(field);
    // The classic locale keeps a comma-decimal host from reading "0.04" as 0.
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(stream >> value))
        return 0.0f;
    return value;
}

std::string WriteGap(float gap)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << gap;
    return stream.str();
}

}  // namespace

CPlateFormatSegment::CPlateFormatSegment(const std::string& text, const CPlateFormatSegment* previous)
{
    Parse(text, previous);
}

void CPlateFormatSegment::Parse(const std::string& text, const CPlateFormatSegment* previous)
{
    std::vector<std::string> fields;
    // Keeping empty fields keeps the empty alphabet in "1;;-0.04;0.04;" at index 1. An empty
    // piece, such as one after a trailing "!", yields fewer than four fields and copies the
    // previous kind, with no alphabet and zero gaps.
    SplitString(fields, text, kFieldSeparator, true);
    if (fields.size() < kSegmentFields) {
        kind_ = previous ? previous->kind_ : kAnySymbol;
        symbolClass_ = previous ? previous->symbolClass_ : kAnySymbol;
        return;
    }
    kind_ = ReadKind(fields[0]);
    alphabet_ = fields[1];
    minGap_ = ReadGap(fields[2]);
    maxGap_ = ReadGap(fields[3]);
    DeriveSymbolClass();
}

void CPlateFormatSegment::DeriveSymbolClass()
{
    symbolClass_ = kind_;
    if (kind_ != kFromAlphabet)
        return;
    bool digits = false;
    bool letters = false;
    for (char ch : alphabet_) {
        digits = digits || IsDigit(ch);
        letters = letters || IsLetter(ch);
    }
    // For kind 3, "AEJKMOT" derives non-digit, "123456789" derives digit, and a mixed alphabet
    // derives any symbol. An empty alphabet leaves the class at kFromAlphabet.
    if (digits && letters)
        symbolClass_ = kAnySymbol;
    else if (letters)
        symbolClass_ = kNonDigit;
    else if (digits)
        symbolClass_ = kDigit;
}

bool CPlateFormatSegment::Accepts(char ch) const
{
    // The wildcard is tested before the kind, so an unread symbol passes even a kind-3 position
    // whose alphabet lacks it.
    if (ch == kWildcardSymbol)
        return true;
    switch (kind_) {
    case kAnySymbol:
        // Only uppercase letters and digits pass here, whereas kNonDigit lets through any
        // non-digit, lowercase and punctuation included.
        return AlphabetFull.find(ch) != std::string_view::npos;
    case kNonDigit:
        return !IsDigit(ch);
    case kDigit:
        return IsDigit(ch);
    case kFromAlphabet:
        return alphabet_.find(ch) != std::string::npos;
    // A kind outside 0 to 3, read from a text such as "7;", refuses every character except the
    // wildcard.
    default:
        return false;
    }
}

void CPlateFormatSegment::ToString(std::string& out) const
{
    out = std::to_string(kind_) + kFieldSeparator + alphabet_ + kFieldSeparator + WriteGap(minGap_) +
          kFieldSeparator + WriteGap(maxGap_) + kFieldSeparator;
}

CPlateFormat::CPlateFormat(const std::string& text, bool first, bool substitutionSource, int number)
    : first_(first), substitutionSource_(substitutionSource), number_(number)
{
    // During construction the object is still a CPlateFormat, so an override of Parse in a derived
    // class is not reached from here.
    CPlateFormat::Parse(text);
}

bool CPlateFormat::CheckSemantics(const std::string& /*text*/) const { return true; }

bool CPlateFormat::CheckSymbols(const CLprPlateResult& /*plate*/) const { return true; }

void CPlateFormat::Parse(const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(pieces, text, kSegmentSeparator, true);
    if (pieces.empty())
        return;
    name_ = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const CPlateFormatSegment* previous = segments_.empty() ? nullptr : &segments_.back();
        segments_.emplace_back(pieces[i], previous);
    }
}

void CPlateFormat::ToString(std::string& out) const
{
    out = name_ + kSegmentSeparator;
    std::string segmentText;
    for (const CPlateFormatSegment& segment : segments_) {
        segment.ToString(segmentText);
        out += segmentText + kSegmentSeparator;
    }
}

void CPlateFormat::ToPattern(std::string& out) const
{
    out = name_;
    for (const CPlateFormatSegment& segment : segments_) {
        switch (segment.GetKind()) {
        case CPlateFormatSegment::kNonDigit:
            out += "[A-Z]";
            break;
        case CPlateFormatSegment::kDigit:
            out += "[0-9]";
            break;
        case CPlateFormatSegment::kFromAlphabet:
            out += "[" + segment.GetAlphabet() + "]";
            break;
        default:
            out += ".";
            break;
        }
    }
}

bool CheckAlphabet(const CPlateFormat& format, const std::string& text)
{
    const std::vector<CPlateFormatSegment>& segments = format.GetSegments();
    // A length mismatch rejects the text before any character is examined, so an empty text
    // matches only a format with no positions.
    if (text.size() != segments.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!segments[i].Accepts(text[i]))
            return false;
    }
    return true;
}

}  // namespace Kesto::razovu
