/*
 * Fills placeholders left to right: each Arg replaces the first '%' at or after searchFrom_ and
 * then moves searchFrom_ past the inserted text.
 */
#include "core/argstring.h"

#include <locale>
#include <sstream>

namespace Kesto::razovu {

CArgString& CArgString::Arg(const std::string& value) {
    const size_t marker = find('%', searchFrom_);
    if (marker == npos) {
        return *this;
    }
    // A '%' that ends the text has no following character, so it is replaced alone.
    const size_t markerLength = marker + 1 < size() ? 2 : 1;
    replace(marker, markerLength, value);
    searchFrom_ = marker + value.size();
    return *this;
}

CArgString& CArgString::Arg(int value) {
    return Arg(std::to_string(value));
}

CArgString& CArgString::Arg(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return Arg(text.str());
}

}  // namespace Kesto::razovu
