#pragma once

#include <cstddef>
#include <span>

#include "formats/plateformat.h"

namespace Kesto::razovu {

inline constexpr std::size_t kNldSideCodeCount = 8;

// The Dutch side codes (series of letter and digit groups), used only for their kinds and
// alphabets by the Dutch text check. Built once, on first use, and kept until process exit.
std::span<const CPlateFormat, kNldSideCodeCount> NldSideCodeFormats();

// Builds the side codes ahead of the first check, so no detector pays for it mid-frame.
void InitNldSideCodeFormats();

}  // namespace Kesto::razovu
