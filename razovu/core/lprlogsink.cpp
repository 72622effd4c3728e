/*
 * Prints a finished line with its level and module numbers on standard output.
 */
#include "core/lprlogsink.h"

#include <cstdio>

namespace Kesto::razovu {

void CLprLogSink::Log(int level, int module, const char* line) {
    std::printf("%d %d %s", level, module, line);
}

}  // namespace Kesto::razovu
