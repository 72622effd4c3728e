/*
 * Formats through vsnprintf with a "C" locale object that is created once and switched in for the
 * calling thread only for the length of the call.
 */
#include "core/classicformat.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace Kesto::razovu {

namespace {

locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

}  // namespace

int FormatClassic(char* buffer, size_t size, const char* format, va_list args) {
    const locale_t classic = ClassicLocale();
    // When newlocale failed, formatting uses the thread's current locale unchanged.
    const locale_t previous = classic != static_cast<locale_t>(nullptr) ? uselocale(classic) : nullptr;
    const int written = std::vsnprintf(buffer, size, format, args);
    if (previous != static_cast<locale_t>(nullptr)) {
        uselocale(previous);
    }
    return written;
}

}  // namespace Kesto::razovu
