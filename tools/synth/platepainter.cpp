/*
 * Draws a plate as vector paths in millimetre coordinates. CPlateFonts loads one font per
 * PlateTypeface from fixed font file paths; when a file yields no family, it uses a bold condensed
 * fallback. Every font gets a 100-pixel size, and its glyph outlines are scaled later.
 * CPlatePainter::Paint saves the painter, paints body, band, symbols and wear in that order, then
 * restores it. Because of that order, dirt, shadow and glare lie over the text. Only the wear step
 * draws from the random source, and the symbol outlines go back to the caller in the plate plane.
 */
#include "platepainter.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kesto::tools {

namespace {

// Each file with its style: a family such as DejaVu Sans or PT Sans Narrow is also installed in
// other weights, and the family name alone picks the regular one.
struct SFontFile {
    const char* path;
    const char* style;
};
// Indexed by the numeric value of PlateTypeface, so the order must match the enum (kDin, kNarrow,
// kCis, kCondensed). The count must match the four entries of fonts_.
const SFontFile kFontFiles[] = {
    {"/usr/share/fonts/truetype/opendin/OSP-DIN.ttf", "DIN"},
    {"/usr/share/fonts/truetype/roadgeek/RG2014C.ttf", "Regular"},
    {"/usr/share/fonts/truetype/paratype/PTN77F.ttf", "Bold"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "Condensed Bold"},
};
// Used for each typeface whose file cannot be added or yields no family name.
const char* const kFallbackFamily = "DejaVu Sans";

// Glyph outlines are taken at this pixel size and then scaled to millimetres.
constexpr int kOutlineSize = 100;
// Plate corner radius in millimetres; the holder frame uses 1.5 times it and the inner border 2 mm
// less.
constexpr double kCornerRadius = 6.0;
// Free space from the band (or the left edge) to the text, and from the text to the right edge, in
// millimetres.
constexpr double kTextMarginLeft = 8.0;
constexpr double kTextMarginRight = 10.0;
// Symbols are narrowed at most to this share of their width before the whole text shrinks.
constexpr double kMinCondense = 0.72;
constexpr double kHolderWidth = 9.0;
const QColor kBandBlue(0, 51, 153);
const QColor kStarYellow(255, 204, 0);

// Outline of one symbol at the outline size, with its ink bounding box. Spacing is driven by the
// ink, so the font's side bearings play no part.
struct SGlyph {
    QPainterPath path;
    QRectF ink;
};

SGlyph Outline(const QFont& font, char symbol)
{
    SGlyph glyph;
    // The path starts on the baseline at y 0, so ink.top() is negative above it.
    glyph.path.addText(0.0, 0.0, font, QString(QChar::fromLatin1(symbol)));
    glyph.ink = glyph.path.boundingRect();
    return glyph;
}

QFont SizedFont(QFont font)
{
    font.setPixelSize(kOutlineSize);
    return font;
}

}  // namespace

CPlateFonts::CPlateFonts()
{
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const int id = QFontDatabase::addApplicationFont(FilePath(static_cast<PlateTypeface>(i)));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        // A negative id (file not added) and an empty family list both lead here. The path is kept
        // in missing_ for the caller to report.
        if (families.isEmpty()) {
            missing_ << FilePath(static_cast<PlateTypeface>(i));
            fonts_[i] = QFont(QString::fromLatin1(kFallbackFamily));
            fonts_[i].setBold(true);
            fonts_[i].setStretch(QFont::Condensed);
        } else {
            fonts_[i] = QFont(families.front());
            // The family name alone picks the regular face, so the style name selects the weight
            // that this file holds.
            fonts_[i].setStyleName(QString::fromLatin1(kFontFiles[i].style));
        }
        // Every font, fallback included, gets the outline size.
        fonts_[i] = SizedFont(fonts_[i]);
    }
}

QString CPlateFonts::FilePath(PlateTypeface typeface)
{
    return QString::fromLatin1(kFontFiles[static_cast<std::size_t>(typeface)].path);
}

std::vector<QPainterPath> CPlatePainter::Paint(QPainter& painter, const SPlateText& text, const SPlateStyle& style,
                                               CSeededRandom& random) const
{
    // save and restore keep the caller's pen, brush, render hints and transform around the whole
    // plate, since each part changes the pen and brush.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintBody(painter, style);
    PaintBand(painter, style);
    // The returned outlines are the clean symbol shapes; the wear painted next does not alter
    // them.
    std::vector<QPainterPath> outlines = PaintSymbols(painter, text, style);
    PaintWear(painter, style, random);
    painter.restore();
    return outlines;
}

void CPlatePainter::PaintBody(QPainter& painter, const SPlateStyle& style) const
{
    const QRectF plate(QPointF(0.0, 0.0), style.size);
    painter.setPen(Qt::NoPen);
    // The frame is painted first, so the plate body covers all of it but a rim: 9 mm on three
    // sides and 14.4 mm below.
    if (style.holderFrame) {
        painter.setBrush(QColor(18, 18, 20));
        painter.drawRoundedRect(plate.adjusted(-kHolderWidth, -kHolderWidth, kHolderWidth, kHolderWidth * 1.6),
                                kCornerRadius * 1.5, kCornerRadius * 1.5);
    }
    // Paper lit from above: a little lighter at the top edge.
    QLinearGradient paper(plate.topLeft(), plate.bottomLeft());
    // lighter(106) and darker(104) shade the paper colour faintly from top to bottom.
    paper.setColorAt(0.0, style.paper.lighter(106));
    paper.setColorAt(1.0, style.paper.darker(104));
    painter.setBrush(paper);
    painter.drawRoundedRect(plate, kCornerRadius, kCornerRadius);
    if (style.border) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(style.ink, 2.5));
        // The border is inset by 3 mm with a radius 2 mm smaller, so it follows the plate's
        // corners.
        painter.drawRoundedRect(plate.adjusted(3.0, 3.0, -3.0, -3.0), kCornerRadius - 2.0, kCornerRadius - 2.0);
    }
}

void CPlatePainter::PaintBand(QPainter& painter, const SPlateStyle& style) const
{
    if (style.bandLetters.isEmpty())
        return;
    const double height = style.size.height();
    const QRectF band(0.0, 0.0, style.bandWidth, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBandBlue);
    QPainterPath left;
    // A rounded rectangle one radius wider than the band is clipped back to the band. Only the
    // left corners stay rounded, and the right side meets the plate square.
    left.addRoundedRect(band.adjusted(0.0, 0.0, kCornerRadius, 0.0), kCornerRadius, kCornerRadius);
    QPainterPath clip;
    clip.addRect(band);
    painter.drawPath(left.intersected(clip));
    // Twelve stars in a ring above the letters.
    const QPointF centre(style.bandWidth / 2.0, std::min(height * 0.32, 34.0));
    // With a 44 mm band the stars lie 13.2 mm around a centre 22 mm across. On a 110 mm tall plate
    // that centre is min(35.2, 34) = 34 mm down.
    const double ring = style.bandWidth * 0.3;
    painter.setBrush(kStarYellow);
    for (int star = 0; star < 12; ++star) {
        // 30° between stars, starting on the right and turning clockwise, since y points down.
        const double angle = star * std::numbers::pi / 6.0;
        painter.drawEllipse(centre + QPointF(ring * std::cos(angle), ring * std::sin(angle)), 1.6, 1.6);
    }
    QFont letters = fonts_.Font(PlateTypeface::kDin);
    QPainterPath text;
    text.addText(0.0, 0.0, letters, style.bandLetters);
    const QRectF ink = text.boundingRect();
    // The letters fill 80 % of the band width or 20 % of the plate height, whichever is tighter,
    // keeping their proportions.
    const double scale = std::min(style.bandWidth * 0.8 / ink.width(), height * 0.2 / ink.height());
    // The last translate applies first: the ink's bottom centre moves to the origin, is scaled,
    // then lands near the band's foot, at most 14 mm above the plate's bottom edge.
    QTransform place;
    place.translate(style.bandWidth / 2.0, height - std::min(height * 0.12, 14.0));
    place.scale(scale, scale);
    place.translate(-ink.center().x(), -ink.bottom());
    painter.setBrush(Qt::white);
    painter.drawPath(place.map(text));
}

std::vector<QPainterPath> CPlatePainter::PaintSymbols(QPainter& painter, const SPlateText& text,
                                                      const SPlateStyle& style) const
{
    const QFont& font = fonts_.Font(style.typeface);
    // The cap height of 'H' sets the vertical scale, so capitals come out the same height in every
    // font.
    const double capHeight = Outline(font, 'H').ink.height();
    std::vector<SGlyph> glyphs;
    // Per-row sums of ink width and gap shares; every symbol.row must be below text.rows.
    std::vector<double> inkPerRow(static_cast<std::size_t>(text.rows), 0.0);
    std::vector<double> gapsPerRow(static_cast<std::size_t>(text.rows), 0.0);
    for (const SPlacedSymbol& symbol : text.symbols) {
        glyphs.push_back(Outline(font, symbol.symbol));
        inkPerRow[static_cast<std::size_t>(symbol.row)] += glyphs.back().ink.width();
        gapsPerRow[static_cast<std::size_t>(symbol.row)] += symbol.gapAfter;
    }
    // Gaps are shares of the width the widest row covers.
    double covering = 0.0;
    for (std::size_t row = 0; row < inkPerRow.size(); ++row)
        covering = std::max(covering, inkPerRow[row] / std::max(0.2, 1.0 - gapsPerRow[row]));
    std::vector<double> rowWidth(inkPerRow.size(), 0.0);
    for (std::size_t row = 0; row < inkPerRow.size(); ++row)
        rowWidth[row] = inkPerRow[row] + gapsPerRow[row] * covering;

    const double rowHeight = style.size.height() / text.rows;
    // Outline-to-millimetre scale that makes a capital symbolHeight of the row height.
    double scale = rowHeight * style.symbolHeight / capHeight;
    const double available = style.size.width() - style.bandWidth - kTextMarginLeft - kTextMarginRight;
    // Horizontal squeeze that fits the widest row. If it must be 0.6, glyphs narrow only to 0.72
    // and the whole text shrinks by 0.6/0.72 ≈ 0.83. The product is still 0.6, so the row fits.
    double condense = std::min(1.0, available / (*std::max_element(rowWidth.begin(), rowWidth.end()) * scale));
    if (condense < kMinCondense) {
        scale *= condense / kMinCondense;
        condense = kMinCondense;
    }
    const double areaLeft = style.bandWidth + kTextMarginLeft;
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.ink);
    std::vector<double> cursor(rowWidth.size());
    // Each row is centred in the text area on its own width.
    for (std::size_t row = 0; row < rowWidth.size(); ++row)
        cursor[row] = areaLeft + (available - rowWidth[row] * scale * condense) / 2.0;
    std::vector<QPainterPath> outlines;
    outlines.reserve(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const auto row = static_cast<std::size_t>(text.symbols[i].row);
        // The baseline sits half the scaled cap height below the row's middle, which centres
        // capitals vertically in their row.
        const double baseline = rowHeight * (static_cast<double>(row) + 0.5) + capHeight * scale / 2.0;
        QTransform place;
        place.translate(cursor[row], baseline);
        place.scale(scale * condense, scale);
        // Removing ink.left() first puts the ink, not the glyph origin, at the cursor; only the
        // horizontal scale carries the squeeze.
        place.translate(-glyphs[i].ink.left(), 0.0);
        outlines.push_back(place.map(glyphs[i].path));
        painter.drawPath(outlines.back());
        // Advances by the scaled ink width plus the gap share times the covering width.
        // PlaceSymbols leaves the gap 0 on the last symbol of a row.
        cursor[row] += (glyphs[i].ink.width() + text.symbols[i].gapAfter * covering) * scale * condense;
    }
    return outlines;
}

void CPlatePainter::PaintWear(QPainter& painter, const SPlateStyle& style, CSeededRandom& random) const
{
    const QRectF plate(QPointF(0.0, 0.0), style.size);
    painter.setPen(Qt::NoPen);
    if (style.screws) {
        painter.setBrush(QColor(150, 150, 145));
        // Screws sit at a quarter and three quarters of the width, 1 mm below min(8, 8 % of the
        // height).
        const double y = std::min(8.0, style.size.height() * 0.08);
        for (double share : {0.25, 0.75})
            painter.drawEllipse(QPointF(style.size.width() * share, y + 1.0), 3.5, 3.5);
    }
    // Each spot draws eight values in a fixed order: position, colour with alpha, then the two
    // radii.
    for (int spot = 0; spot < style.dirtSpots; ++spot) {
        const QPointF centre(random.Range(0.0, plate.width()), random.Range(0.0, plate.height()));
        painter.setBrush(QColor(random.Int(70, 120), random.Int(55, 90), random.Int(30, 60), random.Int(35, 110)));
        painter.drawEllipse(centre, random.Range(4.0, 40.0), random.Range(3.0, 18.0));
    }
    painter.save();
    // Clipping to the plate keeps shadow and glare off the holder frame; the extra save limits the
    // clip to this part.
    painter.setClipRect(plate);
    if (style.shadow) {
        // A straight shadow edge across the plate; the far side is darkened.
        const QPointF top(random.Range(0.0, plate.width()), -1.0);
        const QPointF bottom(random.Range(0.0, plate.width()), plate.height() + 1.0);
        QPolygonF shade;
        // The polygon runs from the random edge line out past the left or right edge, so one whole
        // side of the line is shaded.
        const bool leftSide = random.Chance(0.5);
        const double side = leftSide ? -1.0 : plate.width() + 1.0;
        shade << top << bottom << QPointF(side, plate.height() + 1.0) << QPointF(side, -1.0);
        painter.setBrush(QColor(0, 0, 0, random.Int(60, 140)));
        painter.drawPolygon(shade);
    }
    if (style.glare) {
        const QPointF centre(random.Range(0.0, plate.width()), random.Range(0.0, plate.height()));
        // Fades from a random alpha to transparent over a radius of 30 to 160 mm.
        QRadialGradient glare(centre, random.Range(30.0, 160.0));
        glare.setColorAt(0.0, QColor(255, 255, 255, random.Int(90, 170)));
        glare.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setBrush(glare);
        painter.drawRect(plate);
    }
    painter.restore();
}

}  // namespace Kesto::tools
