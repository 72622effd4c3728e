#pragma once

#include <QRectF>
#include <QSizeF>

#include "platepainter.h"
#include "seededrandom.h"

class QPainter;

namespace Kesto::tools {

// Paints the rear or front of a car around a plate in the plate plane (millimetres, the plate's
// top-left corner at 0,0): body, bumper, lights, grille slots and a badge with lettering, so that
// what surrounds a plate looks like a car and not like a wallpaper.
class CCarPainter {
public:
    explicit CCarPainter(const CPlateFonts& fonts) : fonts_(fonts) {}

    // The body reaches at most maxSide beyond each side of the plate. Returns the painted area
    // in the plate plane.
    QRectF Paint(QPainter& painter, const QSizeF& plate, double maxSide, CSeededRandom& random) const;

private:
    void PaintLights(QPainter& painter, const QRectF& body, const QSizeF& plate, CSeededRandom& random) const;
    void PaintBadge(QPainter& painter, const QSizeF& plate, CSeededRandom& random) const;

    const CPlateFonts& fonts_;
};

}  // namespace Kesto::tools
