/*
 * Paints a car front or rear around a plate in the plate plane, where the plate's top-left corner
 * is the origin and negative y lies above it. Paint draws the body and a dark slot below the
 * plate, sometimes grille bars, then calls PaintLights and sometimes PaintBadge. Every size comes
 * from the plate size and from draws on the shared random stream, so the same stream state gives
 * the same car. Painter state is saved and restored around the whole drawing.
 */
#include "carpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace Kesto::tools {

namespace {

const QColor kBodyColours[] = {
    QColor(20, 20, 22),    QColor(235, 235, 235), QColor(160, 162, 165), QColor(95, 98, 102),
    QColor(140, 20, 25),   QColor(25, 45, 110),   QColor(40, 70, 50),    QColor(200, 190, 170),
    QColor(60, 40, 30),    QColor(210, 120, 30),
};

// One of the base colours, scaled by lighter: factors under 100 darken, so 85 gives 85%
// brightness, while 120 brightens by a fifth.
QColor BodyColour(CSeededRandom& random)
{
    const QColor base = kBodyColours[random.Int(0, static_cast<int>(std::size(kBodyColours)) - 1)];
    return base.lighter(random.Int(85, 120));
}

}  // namespace

QRectF CCarPainter::Paint(QPainter& painter, const QSizeF& plate, double maxSide, CSeededRandom& random) const
{
    // The overhang is a share of the plate width capped by maxSide: a 520-wide plate with a draw
    // of 0.5 gives 260, or 200 when maxSide is 200.
    const double side = std::min(plate.width() * random.Range(0.3, 0.9), maxSide);
    // The body overhangs both sides equally and starts between 0.6 and 2.2 plate heights above the
    // plate's top edge.
    const QRectF body(-side, -plate.height() * random.Range(0.6, 2.2), plate.width() + 2.0 * side,
                      plate.height() * random.Range(2.2, 4.5));
    // Saved so that the brush, pen and antialiasing set here do not carry over to the plate the
    // caller paints after the car.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QColor colour = BodyColour(random);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0.0, colour.lighter(115));
    shade.setColorAt(0.55, colour);
    shade.setColorAt(1.0, colour.darker(160));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, plate.height() * 0.4, plate.height() * 0.4);
    // A dark bumper slot or grille below the plate, and sometimes horizontal grille bars above it.
    painter.setBrush(colour.darker(300));
    // The slot starts 8 to 40 units below the plate's bottom edge, centred on the plate and 1.2
    // overhangs wider than it.
    const double slotTop = plate.height() + random.Range(8.0, 40.0);
    painter.drawRect(QRectF(-side * 0.6, slotTop, plate.width() + side * 1.2, random.Range(8.0, 35.0)));
    if (random.Chance(0.4)) {
        const int bars = random.Int(2, 5);
        // Bars rise from 0.45 plate heights above the plate top, one every 14 units, in the same
        // dark brush as the slot.
        for (int bar = 0; bar < bars; ++bar) {
            painter.drawRect(QRectF(-side * 0.3, -plate.height() * 0.45 - bar * 14.0, plate.width() + side * 0.6,
                                    random.Range(3.0, 8.0)));
        }
    }
    PaintLights(painter, body, plate, random);
    if (random.Chance(0.5))
        PaintBadge(painter, plate, random);
    painter.restore();
    return body;
}

void CCarPainter::PaintLights(QPainter& painter, const QRectF& body, const QSizeF& plate,
                              CSeededRandom& random) const
{
    // Three cars in ten get no lights.
    if (random.Chance(0.3))
        return;
    const bool rear = random.Chance(0.6);
    const QColor lamp = rear ? QColor(random.Int(150, 230), random.Int(10, 40), random.Int(10, 40))
                             : QColor(random.Int(200, 250), random.Int(200, 250), random.Int(190, 230));
    const double width = plate.width() * random.Range(0.25, 0.5);
    const double height = plate.height() * random.Range(0.4, 1.0);
    const double top = -plate.height() * random.Range(0.2, 1.2);
    painter.setBrush(lamp);
    // Two equal lamps at the same height, each 10 units in from a side of the body.
    painter.drawRoundedRect(QRectF(body.left() + 10.0, top, width, height), 12.0, 12.0);
    painter.drawRoundedRect(QRectF(body.right() - 10.0 - width, top, width, height), 12.0, 12.0);
}

// A chrome oval and the maker's word above the plate, the kind of lettering a cascade must learn
// to refuse.
void CCarPainter::PaintBadge(QPainter& painter, const QSizeF& plate, CSeededRandom& random) const
{
    const QPointF centre(plate.width() * random.Range(0.3, 0.7), -plate.height() * random.Range(0.5, 1.2));
    painter.setBrush(QColor(200, 200, 205));
    painter.drawEllipse(centre, plate.height() * 0.35, plate.height() * 0.22);
    QString word;
    const int letters = random.Int(3, 7);
    for (int i = 0; i < letters; ++i)
        word += QChar::fromLatin1(random.Pick("ABCDEFGHIJKLMNOPRSTUVZ0123456789"));
    QPainterPath text;
    text.addText(0.0, 0.0, fonts_.Font(random.Chance(0.5) ? PlateTypeface::kDin : PlateTypeface::kCondensed), word);
    const QRectF ink = text.boundingRect();
    // Scale that gives the word 0.15 to 0.35 plate heights of ink; ink 20 high on a 110-high plate
    // with a draw of 0.2 gives 22 / 20 = 1.1.
    const double scale = plate.height() * random.Range(0.15, 0.35) / ink.height();
    QTransform place;
    place.translate(plate.width() * random.Range(0.1, 0.9), -plate.height() * random.Range(0.15, 0.4));
    place.scale(scale, scale);
    // Applied to points first: the ink's bottom centre moves to the origin, is scaled, then lands
    // on the chosen spot above the plate.
    place.translate(-ink.center().x(), -ink.bottom());
    painter.setBrush(random.Chance(0.5) ? QColor(210, 210, 215) : QColor(25, 25, 25));
    painter.drawPath(place.map(text));
}

}  // namespace Kesto::tools
