#pragma once

#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/lprimage.h"
#include "core/lprrect.h"
#include "core/modelstorage.h"
#include "country/fontdetector.h"

// Small country fonts made by the tests, since the trained ones are not part of the sources.
namespace Kesto::razovu::test {

inline constexpr int kFontGlyphWidth = 12;
inline constexpr int kFontGlyphHeight = 21;

// A blocky grey picture of 3 x 3 cells that differs per (style, character); blocks survive the
// small resampling a symbol crop goes through.
inline std::vector<std::uint8_t> GlyphPicture(char character, unsigned style = 0) {
    std::uint32_t state = 2166136261u ^ (static_cast<std::uint8_t>(character) * 16777619u) ^ (style * 40503u);
    std::vector<std::uint8_t> cells(4 * 7);
    for (std::uint8_t& cell : cells) {
        state = state * 1664525u + 1013904223u;
        cell = (state >> 24) & 1 ? 230 : 20;
    }
    std::vector<std::uint8_t> picture(kFontGlyphWidth * kFontGlyphHeight);
    for (int y = 0; y < kFontGlyphHeight; ++y) {
        for (int x = 0; x < kFontGlyphWidth; ++x) {
            picture[y * kFontGlyphWidth + x] = cells[(y / 3) * 4 + x / 3];
        }
    }
    return picture;
}

// The ".tmf" blob of a font: a header of count, width and height, then the glyphs.
inline std::vector<std::uint8_t> FontBlob(std::string_view alphabet, unsigned style = 0, int width = kFontGlyphWidth,
                                          int height = kFontGlyphHeight) {
    std::vector<std::uint8_t> blob(12);
    const std::int32_t header[] = {static_cast<std::int32_t>(alphabet.size()), width, height};
    std::memcpy(blob.data(), header, sizeof(header));
    for (const char character : alphabet) {
        std::vector<std::uint8_t> glyph = GlyphPicture(character, style);
        glyph.resize(static_cast<std::size_t>(width) * height, 128);
        blob.insert(blob.end(), glyph.begin(), glyph.end());
    }
    return blob;
}

// The glyph style of a country's test font.
inline unsigned CountryStyle(std::string_view code) {
    unsigned style = 0;
    for (const char c : code) {
        style = style * 131u + static_cast<unsigned char>(c);
    }
    return style;
}

// A set of font files that outlives the detectors reading it.
class FontFiles {
public:
    FontFiles() = default;
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;
    FontFiles(FontFiles&&) = default;

    void Add(const std::string& name, std::vector<std::uint8_t> blob) {
        names_.push_back(name);
        blobs_.push_back(std::move(blob));
        entries_.push_back({blobs_.back().data(), static_cast<std::uint32_t>(blobs_.back().size()),
                            names_.back().c_str()});
    }

    // Every font file of the table but `skip`'s, each country in its own style.
    static FontFiles AllCountries(const std::string& skip = "") {
        FontFiles files;
        for (const math::CountryFont& font : math::CountryFontTable()) {
            if (font.code != skip && std::string(font.file) == std::string("font_") + font.code + ".tmf") {
                files.Add(font.file, FontBlob(font.alphabet, CountryStyle(font.code)));
            }
        }
        return files;
    }

    const std::vector<StorageEntry>& Entries() const { return entries_; }

private:
    std::list<std::string> names_;
    std::list<std::vector<std::uint8_t>> blobs_;
    std::vector<StorageEntry> entries_;
};

// Draws the glyph of each character of `text` (in `style`) into a white picture at `rects`.
inline std::unique_ptr<CLprImage> PaintPlate(int width, int height, const std::string& text,
                                             const std::vector<CLprRect>& rects, unsigned style) {
    auto picture = CLprImage::CreateGray(width, height);
    std::memset(picture->plane0, 255, static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < text.size() && i < rects.size(); ++i) {
        const std::vector<std::uint8_t> glyph = GlyphPicture(text[i], style);
        for (int y = 0; y < kFontGlyphHeight; ++y) {
            std::memcpy(picture->plane0 + (rects[i].top + y) * width + rects[i].left, glyph.data() + y * kFontGlyphWidth,
                        kFontGlyphWidth);
        }
    }
    return picture;
}

}  // namespace Kesto::razovu::test
