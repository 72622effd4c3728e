#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

#include "platetext.h"
#include "seededrandom.h"

namespace Kesto::tools {

// Typeface families of the plates, loaded from the Debian font packages.
enum class PlateTypeface { kDin, kNarrow, kCis, kCondensed };

// The common one-row plate in millimetres; frame settings give plate widths as its width.
inline constexpr QSizeF kOneRowPlate(520.0, 110.0);

// How one synthetic plate looks; sizes in millimetres of the plate plane.
struct SPlateStyle {
    QSizeF size;
    QColor paper;
    QColor ink;
    PlateTypeface typeface = PlateTypeface::kDin;
    // The blue band on the left with the country letters; empty letters: no band.
    QString bandLetters;
    double bandWidth = 0.0;
    bool border = true;
    bool holderFrame = false;
    bool screws = false;
    int dirtSpots = 0;
    bool shadow = false;
    bool glare = false;
    // Symbol height as a share of one row's height.
    double symbolHeight = 0.68;
};

// Draws the look of a plate for a country's text: size by rows, paper colour by country,
// the band for the countries that carry one, wear and holder at random.
SPlateStyle ChoosePlateStyle(const SPlateText& text, CSeededRandom& random);

}  // namespace Kesto::tools
