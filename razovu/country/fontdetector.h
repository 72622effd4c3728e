#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/countrychains.h"
#include "core/lprloggable.h"
#include "core/lprplateresult.h"
#include "core/lprrect.h"
#include "core/modelstorage.h"

namespace Kesto::razovu::math {

// The templates of one country: one normalised plane per character of AlphabetFull (A to Z,
// then 0 to 9); an empty plane means the font has no glyph for that character.
struct GlyphSet {
    int32_t width = 0;
    int32_t height = 0;
    std::array<std::vector<float>, 36> planes;
};

// A country with a font: its code, the font file and the characters of its glyphs in order.
struct CountryFont {
    const char* code;
    const char* file;
    const char* alphabet;
};

// The 46 countries with a font, in loading order.
std::span<const CountryFont> CountryFontTable();

// Measures how well the symbols of candidate readings resemble the glyphs of the candidate's
// country: the correlation of each symbol picture with the country's template of its character.
class CFontDetector : public CLprLoggable {
public:
    // Every built-in glyph is 12 x 21; symbol pictures are resampled to that size.
    static constexpr int32_t kTemplateWidth = 12;
    static constexpr int32_t kTemplateHeight = 21;
    // Score of a character that no font can hold, or of a glyph size that cannot be compared.
    static constexpr float kUncomparable = -1.0f;

    // Loads every country font found among `files`; a font that does not load leaves its
    // country without one.
    explicit CFontDetector(CLprLogSink* sink, std::span<const StorageEntry> files = EmbeddedModelFiles());

    // Adds to each candidate's font sum the font confidences of its symbols.
    void GetFontWeight(const CLprPlateResult& plate, std::vector<CChainCandidate>& candidates);

    // The font of a country code, or null when the country has none.
    const GlyphSet* FindFont(const std::string& code) const;

private:
    struct Buffers;

    float SymbolConfidence(const GlyphSet& font, const CLprSymbol& symbol, const CLprImage& picture,
                           Buffers& buffers) const;

    std::map<std::string, GlyphSet> fonts_;
};

// Fills `set` from the font named `fileName` among `fonts`; glyph k shows alphabet[k].
bool LoadFont(GlyphSet& set, std::string_view fileName, std::string_view alphabet,
              std::span<const StorageEntry> fonts);

// The bytes as floats of mean 0 and standard deviation 1 (a flat input becomes all 0).
void NormalizeToFloat(float* out, const std::uint8_t* bytes, int count);

// Sum of a[i] x b[i] divided by count: the correlation of two normalised planes.
float MeanProduct(const float* a, const float* b, int count);

// Area-average resize of a row-major buffer (stride = width) into the caller's output.
void ResizeGrayBuffer(std::uint8_t* out, int outWidth, int outHeight, const std::uint8_t* in, int inWidth,
                      int inHeight);

// The symbol's box with a margin of about 1/17 of its width and 1/29 of its height, clipped
// to the picture.
CLprRect ExpandSymbolRect(const CLprRect& rect, int pictureWidth, int pictureHeight);

// The country code of a chain or candidate name: the name up to its first "_".
std::string CountryCodeOf(const std::string& name);

}  // namespace Kesto::razovu::math
