#pragma once

#include <memory>
#include <vector>

#include "core/lprlocation.h"
#include "formats/plateformat.h"

namespace Kesto::razovu {

// The formats a country detector walks, in order; where rankings tie the earlier one wins.
using PlateFormatList = std::vector<std::unique_ptr<CPlateFormat>>;

// Appends the formats of the location's countries: the CIS set unless the location is the
// European one (kLocationQstEu), then the European set unless it is the CIS one (kLocationQstRus).
// Every other location gets both.
void CreatePlateFormats(PlateFormatList& formats, int location);

// Deletes every format in list order and empties the list.
void ReleasePlateFormats(PlateFormatList& formats);

}  // namespace Kesto::razovu
