#include "formats/codeshapes.h"

#include <algorithm>

namespace Kesto::razovu {

bool BeginsWithCode(std::string_view text, CodeList codes)
{
    return HasCodeAt(text, 0, codes);
}

bool BeginsWithCodeOfLength(std::string_view text, CodeList codes, std::size_t length)
{
    return std::any_of(codes.begin(), codes.end(), [&](const char* code) {
        const std::string_view candidate(code);
        return candidate.size() == length && text.starts_with(candidate);
    });
}

bool HasCodeAt(std::string_view text, std::size_t position, CodeList codes)
{
    if (position > text.size())
        return false;
    const std::string_view rest = text.substr(position);
    return std::any_of(codes.begin(), codes.end(),
                       [&](const char* code) { return rest.starts_with(code); });
}

bool EndsInCode(std::string_view text, std::size_t position, CodeList codes)
{
    if (position > text.size())
        return false;
    const std::string_view rest = text.substr(position);
    return std::any_of(codes.begin(), codes.end(), [&](const char* code) { return rest == code; });
}

bool IsDigitSymbol(char ch) { return ch >= '0' && ch <= '9'; }

std::string DigitPattern(std::string_view text)
{
    std::string pattern(text.size(), 'L');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDigitSymbol(text[i]))
            pattern[i] = 'N';
    }
    return pattern;
}

bool MatchesDigitPattern(std::string_view text, PatternTable rows)
{
    const std::string pattern = DigitPattern(text);
    return std::any_of(rows.begin(), rows.end(), [&](const char* row) { return pattern == row; });
}

}  // namespace Kesto::razovu
