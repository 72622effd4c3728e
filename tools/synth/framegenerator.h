#pragma once

#include <QImage>
#include <QPolygonF>
#include <cstdint>
#include <vector>

#include "backgroundsource.h"
#include "carpainter.h"
#include "labelsfile.h"
#include "platepainter.h"
#include "platetext.h"

namespace Kesto::tools {

struct SFrameSettings {
    int width = 1280;
    int height = 720;
    // Widths in pixels of the frame that a one-row plate takes: the scale of the view. Smaller
    // plates (two-row ones) are as much narrower as they are in millimetres.
    int minPlateWidth = 150;
    int maxPlateWidth = 420;
};

// One synthetic frame with its plates; the labels carry no file name yet.
struct SSyntheticFrame {
    QImage picture;
    std::vector<SPlateLabel> plates;
    int jpegQuality = 90;
};

// Makes full frames: a background photograph, one or two cars with a plate each, seen at an
// angle, then blur, gamma or a night look, noise and the JPEG quality to save with.
// The same seed always gives the same frame.
class CFrameGenerator {
public:
    CFrameGenerator(const SFrameSettings& settings, const CPlateTextGenerator& texts,
                    const CBackgroundSource& backgrounds, const CPlateFonts& fonts);

    SSyntheticFrame Generate(uint64_t seed) const;

private:
    // Paints a car and its plate centred near `centre`, the car reaching at most `reach` pixels
    // left and right of the centre; returns the plate's label.
    SPlateLabel PaintPlate(QImage& picture, const QPointF& centre, double oneRowWidth, double reach,
                           CSeededRandom& random) const;
    static QPolygonF ViewQuad(const QPointF& centre, double width, double height, CSeededRandom& random);

    SFrameSettings settings_;
    const CPlateTextGenerator& texts_;
    const CBackgroundSource& backgrounds_;
    CPlatePainter platePainter_;
    CCarPainter carPainter_;
};

}  // namespace Kesto::tools
