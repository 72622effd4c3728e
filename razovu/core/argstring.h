#pragma once

#include <string>

namespace Kesto::razovu {

// A text with numbered placeholders ("%1%2_%3.png"): each Arg replaces the next "%" and the
// character after it. Text already substituted is never searched again.
class CArgString : public std::string {
public:
    explicit CArgString(const std::string& pattern) : std::string(pattern) {}

    CArgString& Arg(const std::string& value);
    CArgString& Arg(int value);
    // Written as a standard stream writes a float: at most 6 significant digits, no trailing zeros.
    CArgString& Arg(float value);

private:
    size_t searchFrom_ = 0;
};

}  // namespace Kesto::razovu
