#pragma once

#include <QFont>
#include <QPainterPath>
#include <array>
#include <vector>

#include "platestyle.h"
#include "platetext.h"
#include "seededrandom.h"

class QPainter;

namespace Kesto::tools {

// The plate typefaces, loaded from the font files of the Debian packages. A missing file falls
// back to DejaVu Sans Condensed Bold and is reported once by MissingFonts().
class CPlateFonts {
public:
    CPlateFonts();
    const QFont& Font(PlateTypeface typeface) const { return fonts_[static_cast<std::size_t>(typeface)]; }
    static QString FilePath(PlateTypeface typeface);
    const QStringList& MissingFonts() const { return missing_; }

private:
    std::array<QFont, 4> fonts_;
    QStringList missing_;
};

// Paints one plate into the plate plane of the painter (millimetres, the plate's top-left corner
// at 0,0); the painter's transform places that plane in the picture.
class CPlatePainter {
public:
    explicit CPlatePainter(const CPlateFonts& fonts) : fonts_(fonts) {}

    // Returns the outline of each painted symbol in the plate plane, in the order of text.symbols.
    std::vector<QPainterPath> Paint(QPainter& painter, const SPlateText& text, const SPlateStyle& style,
                                    CSeededRandom& random) const;

private:
    void PaintBody(QPainter& painter, const SPlateStyle& style) const;
    void PaintBand(QPainter& painter, const SPlateStyle& style) const;
    std::vector<QPainterPath> PaintSymbols(QPainter& painter, const SPlateText& text, const SPlateStyle& style) const;
    void PaintWear(QPainter& painter, const SPlateStyle& style, CSeededRandom& random) const;

    const CPlateFonts& fonts_;
};

}  // namespace Kesto::tools
