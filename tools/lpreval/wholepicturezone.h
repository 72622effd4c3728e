#pragma once

#include "core/lprzonesettings.h"

namespace Kesto::tools {

// The one zone the offline runs give the library: enabled, over the whole picture of width x height,
// accepting plates of the given widths, with the symbol counts and the least mean confidence of the
// offline test run.
razovu::CLprZoneSettings WholePictureZone(int width, int height, int minPlateWidth, int maxPlateWidth);

}  // namespace Kesto::tools
