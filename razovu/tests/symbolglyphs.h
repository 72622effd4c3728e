#pragma once
// Drawn symbols and symbol filters made for them, so the plate readers can be run without
// trained models. Each symbol is a 5 x 7 cell glyph drawn with 3 x 3 pixel cells, dark on a
// light plate; its filter has one feature per cell of the glyph's box, asking for ink where the
// glyph has ink and for plate where it has none.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/lprimage.h"
#include "core/modelstorage.h"
#include "rcfblob.h"

namespace Kesto::razovu::test {

inline constexpr int kCell = 3;
inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;
inline constexpr int kGlyphWidth = kCell * kGlyphColumns;
inline constexpr int kGlyphHeight = kCell * kGlyphRows;
inline constexpr std::uint8_t kPlateGrey = 200;
inline constexpr std::uint8_t kInkGrey = 40;
// A glyph may miss this many cells and still be read.
inline constexpr double kAllowedMisses = 3.5;
// Small votes keep the built-in early-reject levels (about 12 to 51 below the stage threshold)
// out of reach of a matching glyph.
inline constexpr double kFeatureWeight = 0.25;
// Raw score of an exact match: the top of each filter's confidence table.
inline constexpr double kExactScore = kAllowedMisses * kFeatureWeight;
inline constexpr std::string_view kAllSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

inline const std::map<char, std::vector<std::string_view>>& Glyphs() {
    static const std::map<char, std::vector<std::string_view>> glyphs = {
        {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'B', {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},
        {'C', {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},
        {'D', {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."}},
        {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
        {'F', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},
        {'G', {".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"}},
        {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
        {'I', {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {'J', {"..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."}},
        {'K', {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
        {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
        {'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
        {'N', {"X...X", "X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X"}},
        {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {'P', {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
        {'Q', {".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"}},
        {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
        {'S', {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."}},
        {'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
        {'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
        {'V', {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
        {'W', {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "X.X.X", ".X.X."}},
        {'X', {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
        {'Y', {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},
        {'Z', {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}},
        {'0', {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},
        {'1', {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
        {'2', {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},
        {'3', {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."}},
        {'4', {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},
        {'5', {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},
        {'6', {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},
        {'7', {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},
        {'8', {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}},
        {'9', {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."}},
    };
    return glyphs;
}

// First and one-past-last glyph columns that hold ink.
struct GlyphColumns {
    int first;
    int end;
};

inline GlyphColumns InkColumns(char symbol) {
    GlyphColumns columns{kGlyphColumns, 0};
    for (const std::string_view row : Glyphs().at(symbol)) {
        for (int c = 0; c < kGlyphColumns; ++c) {
            if (row[static_cast<std::size_t>(c)] == 'X') {
                columns.first = std::min(columns.first, c);
                columns.end = std::max(columns.end, c + 1);
            }
        }
    }
    return columns;
}

// Draws the glyph's ink with its box's left edge at x (cells of `cell` pixels).
inline void DrawGlyph(CLprImage& picture, char symbol, int x, int y, int cellWidth = kCell, int cellHeight = kCell) {
    const GlyphColumns columns = InkColumns(symbol);
    const std::vector<std::string_view>& rows = Glyphs().at(symbol);
    for (int r = 0; r < kGlyphRows; ++r) {
        for (int c = columns.first; c < columns.end; ++c) {
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != 'X') {
                continue;
            }
            for (int dy = 0; dy < cellHeight; ++dy) {
                for (int dx = 0; dx < cellWidth; ++dx) {
                    const int px = x + (c - columns.first) * cellWidth + dx;
                    const int py = y + r * cellHeight + dy;
                    picture.plane0[static_cast<std::ptrdiff_t>(py) * picture.stride0 + px] = kInkGrey;
                }
            }
        }
    }
}

inline int InkWidth(char symbol) {
    const GlyphColumns columns = InkColumns(symbol);
    return (columns.end - columns.first) * kCell;
}

// A plate picture with `text` drawn left to right from `left`, `gap` pixels apart.
inline std::unique_ptr<CLprImage> DrawPlate(std::string_view text, int width = 163, int height = 43, int left = 6,
                                            int top = 11, int gap = 4) {
    auto plate = CLprImage::CreateGray(width, height);
    std::memset(plate->plane0, kPlateGrey, static_cast<std::size_t>(width) * height);
    int x = left;
    for (const char symbol : text) {
        if (symbol != ' ') {
            DrawGlyph(*plate, symbol, x, top);
        }
        x += (symbol == ' ' ? kGlyphWidth : InkWidth(symbol)) + gap;
    }
    return plate;
}

using FilterFeature = RcfTestFeature;

// Symbol filters look at 12 x 21 symbol pictures.
inline constexpr std::int32_t kSymbolWindowWidth = 12;

inline std::vector<std::uint8_t> RcfBlob(const std::vector<FilterFeature>& features, double stageThreshold) {
    return MakeRcfBlob(features, kSymbolWindowWidth, stageThreshold);
}

inline std::vector<std::uint8_t> ConfidenceBlob(double high) {
    std::vector<std::uint8_t> blob;
    AppendBytes(blob, std::int32_t{20});
    AppendBytes(blob, -high);
    AppendBytes(blob, high);
    for (int i = 0; i < 20; ++i) {
        AppendBytes(blob, static_cast<double>(i));
    }
    return blob;
}

// Where a glyph cell falls on the 12 x 21 symbol picture the reader makes of the glyph's blob:
// the blob rectangle reaches one pixel left of and above the ink, the reader widens it by a
// 17th of its width and a 29th of its height and one more pixel right and below.
inline int CellStart(int cellOffset, int margin, int cutLength, int pictureLength) {
    return static_cast<int>(std::ceil(static_cast<double>(margin + cellOffset) * pictureLength / cutLength));
}
inline int CellEnd(int cellOffset, int margin, int cutLength, int pictureLength) {
    return static_cast<int>(std::floor(static_cast<double>(margin + cellOffset + kCell) * pictureLength / cutLength));
}

// One feature per cell of the glyph box: the cell's core against the whole window.
inline std::vector<FilterFeature> GlyphFeatures(char symbol) {
    const GlyphColumns columns = InkColumns(symbol);
    const int blobWidth = (columns.end - columns.first) * kCell + 1;
    const int blobHeight = kGlyphHeight + 1;
    const int ex = blobWidth / 17;
    const int ey = blobHeight / 29;
    const int cutWidth = blobWidth + 2 * ex + 1;
    const int cutHeight = blobHeight + 2 * ey + 1;
    std::vector<FilterFeature> features;
    const std::vector<std::string_view>& rows = Glyphs().at(symbol);
    for (int r = 0; r < kGlyphRows; ++r) {
        for (int c = columns.first; c < columns.end; ++c) {
            const int x = (c - columns.first) * kCell;
            const int y = r * kCell;
            FilterFeature f{};
            f.a[0] = CellStart(x, 1 + ex, cutWidth, 12);
            f.a[1] = CellStart(y, 1 + ey, cutHeight, 21);
            f.a[2] = std::max(CellEnd(x, 1 + ex, cutWidth, 12), f.a[0] + 1);
            f.a[3] = std::max(CellEnd(y, 1 + ey, cutHeight, 21), f.a[1] + 1);
            f.b[0] = 0;
            f.b[1] = 0;
            f.b[2] = 12;
            f.b[3] = 21;
            f.threshold = 0.0;
            f.polarity = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X' ? 1.0 : -1.0;
            f.weight = kFeatureWeight;
            features.push_back(f);
        }
    }
    return features;
}

// The named blobs of both symbol sets, as the readers look them up.
class GlyphModels {
public:
    // `extraFeatures(symbol index)` silent features are added after each glyph's own, to give
    // the filters a trained model's size.
    explicit GlyphModels(int (*extraFeatures)(int) = nullptr, std::string_view omit = {}) {
        for (const std::string_view region : {"eu", "sng"}) {
            for (std::size_t i = 0; i < kAllSymbols.size(); ++i) {
                const char symbol = kAllSymbols[i];
                std::vector<FilterFeature> features = GlyphFeatures(symbol);
                const double stage = (static_cast<double>(features.size()) - kAllowedMisses) * kFeatureWeight;
                const int extra = extraFeatures != nullptr ? extraFeatures(static_cast<int>(i)) : 0;
                for (int e = 0; e < extra; ++e) {
                    FilterFeature f{};
                    const int x = e % 11;
                    const int y = (e / 11) % 20;
                    std::int32_t a[4] = {x, y, x + 1, y + 1};
                    std::int32_t b[4] = {0, 0, 12, 21};
                    std::copy(a, a + 4, f.a);
                    std::copy(b, b + 4, f.b);
                    f.polarity = 1.0;
                    features.push_back(f);
                }
                const std::string name = symbol + std::string("filter_") + std::string(region) + ".rcf";
                Add(name, RcfBlob(features, stage), omit);
                Add(name + "f2810.confidence", ConfidenceBlob(kExactScore), omit);
            }
        }
        for (std::size_t i = 0; i < names_.size(); ++i) {
            entries_.push_back({blobs_[i].data(), static_cast<std::uint32_t>(blobs_[i].size()), names_[i].c_str()});
        }
    }

    GlyphModels(const GlyphModels&) = delete;
    GlyphModels& operator=(const GlyphModels&) = delete;

    std::span<const StorageEntry> Table() const { return entries_; }

    // Replaces a blob by name (before Table() is used).
    void Replace(std::string_view name, std::vector<std::uint8_t> blob) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) {
                blobs_[i] = std::move(blob);
                entries_[i] = {blobs_[i].data(), static_cast<std::uint32_t>(blobs_[i].size()), names_[i].c_str()};
            }
        }
    }

private:
    void Add(const std::string& name, std::vector<std::uint8_t> blob, std::string_view omit) {
        if (!omit.empty() && name == omit) {
            return;
        }
        names_.push_back(name);
        blobs_.push_back(std::move(blob));
    }

    std::vector<std::string> names_;
    std::vector<std::vector<std::uint8_t>> blobs_;
    std::vector<StorageEntry> entries_;
};

}  // namespace Kesto::razovu::test
