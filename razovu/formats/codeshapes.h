#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Kesto::razovu {

// A code list: byte strings walked in their stored order, the first hit deciding.
using CodeList = std::span<const char* const>;
// Digit patterns, one row per accepted text: 'N' for a digit position, 'L' for any other symbol.
using PatternTable = std::span<const char* const>;

// The text begins with one of the codes.
bool BeginsWithCode(std::string_view text, CodeList codes);
// The text begins with one of the codes that are exactly `length` bytes long.
bool BeginsWithCodeOfLength(std::string_view text, CodeList codes, std::size_t length);
// The text, from `position` on, begins with one of the codes.
bool HasCodeAt(std::string_view text, std::size_t position, CodeList codes);
// The text from `position` to its end is exactly one of the codes.
bool EndsInCode(std::string_view text, std::size_t position, CodeList codes);

bool IsDigitSymbol(char ch);
// 'N' where the symbol is a digit, 'L' elsewhere.
std::string DigitPattern(std::string_view text);
// The text's digit pattern equals one of the rows over the text's full length.
bool MatchesDigitPattern(std::string_view text, PatternTable rows);

}  // namespace Kesto::razovu
