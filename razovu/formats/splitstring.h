#pragma once

#include <string>
#include <vector>

namespace Kesto::razovu {

// Cuts `text` at every occurrence of `delimiter`. With `keepEmpty` the pieces between two
// adjacent delimiters (and after a trailing one) are kept as empty strings. An empty delimiter
// gives the whole text as the only piece. The former content of `pieces` is replaced.
void SplitString(std::vector<std::string>& pieces, const std::string& text,
                 const std::string& delimiter, bool keepEmpty);

}  // namespace Kesto::razovu
