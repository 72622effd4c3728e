#pragma once
// The built-in country fonts: ".tmf" blobs of 12 x 21 glyph templates, found by name.

#include <span>
#include <string_view>
#include <vector>

#include "core/modelstorage.h"

namespace Kesto::razovu {

inline constexpr std::size_t kFontFileCount = 46;

// "font_" + country code + ".tmf" for the 46 countries with a font, in table order.
std::span<const std::string_view> FontFileNames();

// The fonts among `files` in table order; a font without a file has no entry.
std::vector<StorageEntry> FontFileStorage(std::span<const StorageEntry> files = EmbeddedModelFiles());

}  // namespace Kesto::razovu
