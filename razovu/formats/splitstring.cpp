/*
 * Splits a string at each occurrence of a delimiter by repeated find; the format parser uses it
 * for both "!" and ";".
 */
#include "formats/splitstring.h"

namespace Kesto::razovu {

void SplitString(std::vector<std::string>& pieces, const std::string& text,
                 const std::string& delimiter, bool keepEmpty)
{
    pieces.clear();
    if (delimiter.empty()) {
        pieces.push_back(text);
        return;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type hit = text.find(delimiter, start);
        const std::string::size_type end = hit == std::string::npos ? text.size() : hit;
        if (keepEmpty || end > start)
            pieces.push_back(text.substr(start, end - start));
        if (hit == std::string::npos)
            return;
        // Stepping past the whole delimiter lets multi-character delimiters work. With keepEmpty,
        // "a;;b;" gives a, an empty piece, b and another empty piece.
        start = hit + delimiter.size();
    }
}

}  // namespace Kesto::razovu
