#pragma once

#include <memory>
#include <vector>

#include "formats/plateformat.h"

namespace Kesto::razovu {

// The formats a country detector walks, in order; where rankings tie the earlier one wins.
using PlateFormatList = std::vector<std::unique_ptr<CPlateFormat>>;

// Location numbers of the engine factory that select one set of countries; any other gives both.
inline constexpr int kLocationEurope = 0;
inline constexpr int kLocationCis = 1;

// Appends the formats of the location's countries: the CIS set unless the location is Europe,
// then the European set unless the location is CIS.
void CreatePlateFormats(PlateFormatList& formats, int location);

// Deletes every format in list order and empties the list.
void ReleasePlateFormats(PlateFormatList& formats);

}  // namespace Kesto::razovu
