#pragma once

#include <cstdarg>
#include <cstddef>

namespace Kesto::razovu {

// vsnprintf with the "C" numeric conventions whatever locale the host process has set, so that
// numbers in log lines and reports always use a decimal point.
int FormatClassic(char* buffer, size_t size, const char* format, va_list args);

}  // namespace Kesto::razovu
