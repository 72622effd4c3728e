/*
 * Scores how closely the symbols of each candidate reading match the glyph templates of the
 * candidate's country. The constructor picks the font blobs out of storage with FontFileStorage
 * and fills `fonts_`, keyed by country code, through LoadFont. GetFontWeight may first shear the
 * plate picture by `segmentationValue`. It then finds each candidate's font by the part of its
 * name before "_". For each symbol, SymbolConfidence crops an enlarged box, resamples it to 12 x
 * 21, stretches its contrast, normalises it to floats and correlates it with the glyph. One
 * Buffers set is sized per call and reused for every symbol.
 */
#include "country/fontdetector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/blobreader.h"
#include "core/lprtime.h"
#include "country/fontfilestorage.h"
#include "formats/plateformat.h"
#include "image/imagetoolbox.h"
#include "read/slantcorrection.h"

namespace Kesto::razovu::math {

namespace {

// Fully qualified names that open each log line of the constructor and of GetFontWeight.
constexpr const char* kConstructorName = "Kesto::razovu::math::CFontDetector::CFontDetector";
constexpr const char* kFontWeightName = "Kesto::razovu::math::CFontDetector::GetFontWeight";
constexpr int kHeaderBytes = 12;
// Symbol patches are stretched to this contrast before they are compared.
constexpr int kPatchMean = 127;
constexpr int kPatchDeviation = 64;

// BIH and UZB plates use the DEU typeface.
constexpr CountryFont kCountryFonts[] = {
    {"CZE", "font_CZE.tmf", "ABCDEFHIJKLMNPRSTUVXYZ0123456789"},
    {"DEU", "font_DEU.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"ESP", "font_ESP.tmf", "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"},
    {"FRA", "font_FRA.tmf", "ABCDEFGHJKLMNPQRSTVWXYZ0123456789"},
    {"ITA", "font_ITA.tmf", "ABCDEFGHJKLMNPRSTVWXYZ0123456789"},
    {"NLD", "font_NLD.tmf", "BDFGHJKLMOPRSTVWXYZ0123456789"},
    {"POL", "font_POL.tmf", "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"},
    {"SVK", "font_SVK.tmf", "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"},
    {"BEL", "font_BEL.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"BGR", "font_BGR.tmf", "ABCEGHKMOPTXY0123456789"},
    {"DNK", "font_DNK.tmf", "ABCDEFGHJKLMNPRSTUVWXYZ0123456789"},
    {"FIN", "font_FIN.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789"},
    {"GBR", "font_GBR.tmf", "ABCDEFGHJKLMNOPQRSTUVWXYZ0123456789"},
    {"GRC", "font_GRC.tmf", "ABEHIKMNOPTXYZ0123456789"},
    {"HRV", "font_HRV.tmf", "ABCDEFGHIJKLMNOPRSTUVZ0123456789"},
    {"HUN", "font_HUN.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"ISR", "font_ISR.tmf", "0123456789"},
    {"LUX", "font_LUX.tmf", "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789"},
    {"MKD", "font_MKD.tmf", "ABCDEFGHIJKLMNOPRSTUVZ0123456789"},
    {"NOR", "font_NOR.tmf", "ABCDEFHJKLNPRSTUVXYZ0123456789"},
    {"PRT", "font_PRT.tmf", "ABCDEFGHIJKLMNOPQRSTUVXZ0123456789"},
    {"ROU", "font_ROU.tmf", "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"},
    {"SRB", "font_SRB.tmf", "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"},
    {"ALB", "font_ALB.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789"},
    {"AUT", "font_AUT.tmf", "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"},
    {"BIH", "font_DEU.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"CHE", "font_CHE.tmf", "ABDEFGHIJLNORSTUVWZ0123456789"},
    {"CYP", "font_CYP.tmf", "ABDEFGHJKLMNPQRSTVWXYZ0123456789"},
    {"IRL", "font_IRL.tmf", "CDEGHKLMNORSTWXY0123456789"},
    {"ISL", "font_ISL.tmf", "ABDEFGHIJKLMNOPRSTUVXYZ0123456789"},
    {"MLT", "font_MLT.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"SVN", "font_SVN.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789"},
    {"SWE", "font_SWE.tmf", "ABCDEFGHJKLMNOPRSTUWXYZ0123456789"},
    {"TUR", "font_TUR.tmf", "ABCDEFGHIJKLMNOPRSTUVYZ0123456789"},
    {"BLR", "font_BLR.tmf", "ABCEHIKMOPTX0123456789"},
    {"MDA", "font_MDA.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"RUS", "font_RUS.tmf", "ABCEHKMOPTXY0123456789"},
    {"UKR", "font_UKR.tmf", "ABCEHIKMOPTX0123456789"},
    {"AZE", "font_AZE.tmf", "ABCDEFGHJKLMNOPRSTUVXYZ0123456789"},
    {"GEO", "font_GEO.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"KAZ", "font_KAZ.tmf", "ABCDEFHKLMNOPRSTUVWXYZ0123456789"},
    {"LTU", "font_LTU.tmf", "ABCDEFGHJKLMNOPRSTUVYZ0123456789"},
    {"EST", "font_EST.tmf", "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789"},
    {"LVA", "font_LVA.tmf", "ABCDEFGHIJKLMNOPRSTUVXYZ0123456789"},
    {"TKM", "font_TKM.tmf", "ABDEFGHIJKLMNOPRSTUWYZ0123456789"},
    {"UZB", "font_DEU.tmf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
};

// The candidate's characters, one per symbol.
std::string SymbolText(const std::vector<CLprSymbol>& symbols) {
    std::string text;
    for (const CLprSymbol& symbol : symbols) {
        text.push_back(symbol.symbol);
    }
    return text;
}

}  // namespace

// Scratch buffers of one GetFontWeight call, made once and reused for every symbol.
struct CFontDetector::Buffers {
    std::vector<std::uint8_t> patch;
    // Sized to the whole plate picture: ExpandSymbolRect clips every box to the picture, so any
    // crop fits, and the sheared picture has the same size.
    std::vector<std::uint8_t> crop;
    std::vector<float> plane;
};

std::span<const CountryFont> CountryFontTable() { return kCountryFonts; }

// With no "_" the find gives npos and substr keeps the whole name; "GBR_XXX_0000_IRELAND" gives
// "GBR".
std::string CountryCodeOf(const std::string& name) { return name.substr(0, name.find('_')); }

// The blob starts with three int32 values: glyph count, width and height. The count must equal the
// alphabet's length and both sizes must be positive. `set` gets its width and height before the
// data check, so on false the caller must discard it, as the constructor does.
bool LoadFont(GlyphSet& set, std::string_view fileName, std::string_view alphabet,
              std::span<const StorageEntry> fonts) {
    const StorageEntry* entry = FindStorageEntry(fonts, fileName);
    if (entry == nullptr) {
        return false;
    }
    CBlobReader reader(BlobBytes(*entry));
    int32_t count = 0;
    int32_t width = 0;
    int32_t height = 0;
    const bool headerRead = reader.Read(count) && reader.Read(width) && reader.Read(height);
    if (!headerRead || count != static_cast<int32_t>(alphabet.size()) || width <= 0 || height <= 0) {
        return false;
    }
    set.width = width;
    set.height = height;
    const std::size_t glyphArea = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Dividing instead of multiplying glyphArea by count keeps the check free of overflow. With 12
    // x 21 glyphs (252 bytes each), 36 glyphs need at least 9072 remaining bytes.
    if (reader.Remaining() / glyphArea < static_cast<std::size_t>(count)) {
        return false;
    }
    const std::span<const std::uint8_t> glyphs = reader.Take(glyphArea * static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < alphabet.size(); ++k) {
        // Glyph k is stored at the AlphabetFull index of alphabet[k]. A character missing from
        // AlphabetFull is skipped, and a character the alphabet lacks keeps an empty plane.
        const std::size_t index = AlphabetFull.find(alphabet[k]);
        if (index == std::string_view::npos) {
            continue;
        }
        std::vector<float>& plane = set.planes[index];
        plane.resize(glyphArea);
        NormalizeToFloat(plane.data(), glyphs.data() + k * glyphArea, static_cast<int>(glyphArea));
    }
    return true;
}

// Subtracts the mean and divides by the population standard deviation, found from the sum and the
// sum of squares in one pass. Bytes {0, 2} give mean 1, variance 4/2 - 1 = 1 and output {-1, 1}.
void NormalizeToFloat(float* out, const std::uint8_t* bytes, int count) {
    if (count <= 0) {
        return;
    }
    float sum = 0.0f;
    float squares = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float value = bytes[i];
        sum += value;
        squares += value * value;
    }
    const float n = static_cast<float>(count);
    const float mean = sum / n;
    // Rounding can take the variance of a flat input a hair below zero.
    float deviation = std::sqrt(std::max(squares / n - mean * mean, 0.0f));
    // A flat input has deviation 0. Using 1 instead avoids the division by zero and leaves value
    // minus mean, which is 0 for every cell.
    if (deviation == 0.0f) {
        deviation = 1.0f;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = (static_cast<float>(bytes[i]) - mean) / deviation;
    }
}

// For two planes from NormalizeToFloat this is their correlation, about -1 for opposite and 1 for
// identical patterns.
float MeanProduct(const float* a, const float* b, int count) {
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        sum += a[i] * b[i];
    }
    return sum / static_cast<float>(count);
}

// Wraps the input as a grey CLprImage whose row stride is inWidth and lets ResizeGrayImage
// resample it. When no image comes back, the output is zeroed. Negative sizes count as 0 bytes.
void ResizeGrayBuffer(std::uint8_t* out, int outWidth, int outHeight, const std::uint8_t* in, int inWidth,
                      int inHeight) {
    const CLprImage source(const_cast<std::uint8_t*>(in), nullptr, inWidth, inHeight, inWidth, 0, 0, false, false,
                           CLprImage::kLibraryFormat, CLprImage::kLibraryFormat);
    const auto resized = ResizeGrayImage(source, outWidth, outHeight);
    const std::size_t outBytes = static_cast<std::size_t>(std::max(outWidth, 0)) * std::max(outHeight, 0);
    if (resized) {
        std::memcpy(out, resized->plane0, outBytes);
    } else {
        std::memset(out, 0, outBytes);
    }
}

// The margins are integer fractions of the box size. A box 17 wide gets dx = 34 / 34 = 1, and one
// 16 wide gets 32 / 34 = 0. Right and bottom move one pixel further than left and top. All four
// edges are clipped to 0..picture size.
CLprRect ExpandSymbolRect(const CLprRect& rect, int pictureWidth, int pictureHeight) {
    const int dx = (2 * rect.Width()) / 34;
    const int dy = (2 * rect.Height()) / 58;
    CLprRect expanded = rect;
    expanded.left = std::max(rect.left - dx, 0);
    expanded.top = std::max(rect.top - dy, 0);
    expanded.right = std::min(rect.right + dx + 1, pictureWidth);
    expanded.bottom = std::min(rect.bottom + dy + 1, pictureHeight);
    return expanded;
}

// Each table row is loaded separately, so BIH and UZB read font_DEU.tmf again. A failed load
// leaves the country out of `fonts_`.
CFontDetector::CFontDetector(CLprLogSink* sink, std::span<const StorageEntry> files) : CLprLoggable(sink) {
    const std::vector<StorageEntry> fonts = FontFileStorage(files);
    std::map<std::string, bool> loaded;
    for (const CountryFont& row : CountryFontTable()) {
        GlyphSet set;
        const bool ok = LoadFont(set, row.file, row.alphabet, fonts);
        loaded[row.code] = ok;
        if (ok) {
            fonts_[row.code] = std::move(set);
        }
    }
    // Logged after all loads, one line per code, in the map's alphabetical order rather than table
    // order.
    for (const auto& [code, ok] : loaded) {
        LogMessage(kLevelDetail, kModuleSemantics, ok ? "%s - Font %s loaded" : "%s - Font %s not loaded",
                   kConstructorName, code.c_str());
    }
}

const GlyphSet* CFontDetector::FindFont(const std::string& code) const {
    const auto found = fonts_.find(code);
    return found == fonts_.end() ? nullptr : &found->second;
}

// Copies the clipped box row by row into the tightly packed crop and resamples it to the template
// size. The contrast is stretched to mean 127, deviation 64, and the patch is then normalised to
// floats. The patch is built before the glyph is chosen.
float CFontDetector::SymbolConfidence(const GlyphSet& font, const CLprSymbol& symbol, const CLprImage& picture,
                                      Buffers& buffers) const {
    const CLprRect box = ExpandSymbolRect(symbol.rect, picture.width, picture.height);
    const int boxWidth = std::max(box.Width(), 0);
    const int boxHeight = std::max(box.Height(), 0);
    for (int row = 0; row < boxHeight; ++row) {
        std::memcpy(buffers.crop.data() + static_cast<std::ptrdiff_t>(row) * boxWidth,
                    picture.plane0 + static_cast<std::ptrdiff_t>(box.top + row) * picture.stride0 + box.left,
                    static_cast<std::size_t>(boxWidth));
    }
    ResizeGrayBuffer(buffers.patch.data(), kTemplateWidth, kTemplateHeight, buffers.crop.data(), boxWidth, boxHeight);
    NormalizeContrast(buffers.patch.data(), kTemplateWidth, kTemplateHeight, kPatchMean, kPatchDeviation);
    constexpr int kTemplateArea = kTemplateWidth * kTemplateHeight;
    NormalizeToFloat(buffers.plane.data(), buffers.patch.data(), kTemplateArea);

    const std::size_t index = AlphabetFull.find(symbol.symbol);
    const int64_t glyphArea = static_cast<int64_t>(font.width) * font.height;
    // Only a glyph whose area equals the template area (12 x 21 = 252) is compared. A larger or
    // smaller glyph, or a character outside AlphabetFull, scores kUncomparable. A font without a
    // glyph for the character scores 0.
    if (index == std::string_view::npos || kTemplateArea < glyphArea) {
        return kUncomparable;
    }
    const std::vector<float>& glyph = font.planes[index];
    if (glyph.empty()) {
        return 0.0f;
    }
    if (kTemplateArea > glyphArea) {
        return kUncomparable;
    }
    return MeanProduct(glyph.data(), buffers.plane.data(), kTemplateArea);
}

// Adds to each candidate's `fontSum`, so earlier sums are kept. With no candidates or no plate
// picture it only logs and returns.
void CFontDetector::GetFontWeight(const CLprPlateResult& plate, std::vector<CChainCandidate>& candidates) {
    if (candidates.empty() || !plate.plateImage) {
        LogMessage(kLevelDetail, kModuleSemantics, "%s - no input data", kFontWeightName);
        return;
    }
    const uint64_t start = GetTimeMs();
    const CLprImage& source = *plate.plateImage;
    const std::size_t area = static_cast<std::size_t>(std::max(source.width, 0)) * std::max(source.height, 0);
    Buffers buffers{std::vector<std::uint8_t>(kTemplateWidth * kTemplateHeight), std::vector<std::uint8_t>(area),
                    std::vector<float>(kTemplateWidth * kTemplateHeight)};

    // The recogniser read a sheared copy of the plate: compare against the same picture.
    std::unique_ptr<CLprImage> sheared;
    // ShearImage takes bare buffers with no stride, so the plate rows are first packed into a
    // buffer whose stride is its width.
    if (plate.segmentationFlag && area > 0) {
        auto compact = CLprImage::CreateGray(source.width, source.height);
        for (int row = 0; row < source.height; ++row) {
            std::memcpy(compact->plane0 + static_cast<std::ptrdiff_t>(row) * source.width,
                        source.plane0 + static_cast<std::ptrdiff_t>(row) * source.stride0,
                        static_cast<std::size_t>(source.width));
        }
        sheared = CLprImage::CreateGray(source.width, source.height);
        ShearImage(sheared->plane0, compact->plane0, source.width, source.height, plate.segmentationValue);
    }
    const CLprImage& picture = sheared ? *sheared : source;

    // A candidate whose country has no font is logged and left unchanged. Otherwise every symbol's
    // score is added to its sum, and a kUncomparable symbol lowers the sum by 1.
    for (CChainCandidate& candidate : candidates) {
        const std::string text = SymbolText(candidate.symbols);
        const std::string code = CountryCodeOf(candidate.name);
        const GlyphSet* font = FindFont(code);
        if (font == nullptr) {
            LogMessage(kLevelDetail, kModuleSemantics, "%s - Font %s not found", kFontWeightName, code.c_str());
            continue;
        }
        for (std::size_t i = 0; i < candidate.symbols.size(); ++i) {
            const CLprSymbol& symbol = candidate.symbols[i];
            const float confidence = SymbolConfidence(*font, symbol, picture, buffers);
            candidate.fontSum += confidence;
            LogMessage(kLevelDetail, kModuleSemantics, "%s - candidate %s %s - symbol %d ( %c ) font confidence = %f",
                       kFontWeightName, candidate.name.c_str(), text.c_str(), static_cast<int>(i), symbol.symbol,
                       static_cast<double>(confidence));
        }
    }
    LogMessage(kLevelDetail, kModuleSemantics, "%s - {FontDetector=%llu}ms {FontDetectorCandidates=%d}",
               kFontWeightName, static_cast<unsigned long long>(GetTimeMs() - start),
               static_cast<int>(candidates.size()));
}

}  // namespace Kesto::razovu::math
