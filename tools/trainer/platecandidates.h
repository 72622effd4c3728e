#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <cstdint>
#include <string_view>
#include <vector>

#include "carpainter.h"
#include "platepainter.h"
#include "platetext.h"
#include "read/symbolpicture.h"

namespace Kesto::tools {

// Ink heights of the symbols the reader meets on plates, in pixels of the plate picture.
inline constexpr double kMinInkHeight = 13.0;
inline constexpr double kMaxInkHeight = 40.0;

// Candidates of the plate reader's own segmenter, sorted by what they show.
struct SPlateCandidates {
    std::vector<razovu::math::SymbolPicture> asked;   // the symbol a filter is trained for
    std::vector<razovu::math::SymbolPicture> others;  // every other plate symbol
    std::vector<razovu::math::SymbolPicture> junk;    // what covers no symbol at all
};

// Symbol pictures cut where the reader cuts them. A plate is painted as the preparator hands it to
// the reader: a format's text with one or two symbols replaced by the asked one, the plate's style
// and the car around it, at a symbol height the reader meets, turned, slanted, blurred, noisy and
// JPEG-compressed. The library's CollectSymbolCandidates then cuts the candidates and each is
// matched against the painted symbols: a box that fits one symbol's ink box shows that symbol, a
// symbol-high box on the plate that holds no symbol is junk, and boxes in between (parts and pairs
// of symbols) are left out, as the rendered fragments cover them. The stripes the reader carves out
// of the gaps and the ends once it has read the symbols (CutBedSegment) are junk too where they
// hold no symbol. So the filters learn the boxes the segmenter really finds (a symbol grown into a
// shadow or the border) and the junk the reader really offers them.
class CPlateCandidateSource {
public:
    CPlateCandidateSource(const CPlateFonts& fonts, std::string_view region);

    // Paints plates (seeded from `seed`) until every list holds at least its count, or the tries
    // run out.
    SPlateCandidates Make(char symbol, int asked, int others, int junk, uint64_t seed) const;
    // The sorted candidates of one plate.
    void CutPlate(char symbol, uint64_t seed, SPlateCandidates& into) const;

private:
    struct SPaintedPlate {
        QImage picture;
        QPolygonF body;                     // the plate's outline in the picture
        std::vector<QPainterPath> symbols;  // outlines in the picture
        std::string text;                   // their symbols, in the same order
        int rows = 1;
        double inkHeight = 0.0;
    };

    SPaintedPlate Paint(char symbol, uint64_t seed) const;

    CPlateTextGenerator texts_;
    CPlatePainter platePainter_;
    CCarPainter carPainter_;
};

}  // namespace Kesto::tools
