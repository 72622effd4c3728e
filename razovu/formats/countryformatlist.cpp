/*
 * Builds the ordered format list a country detector walks. Two constant tables name each country's
 * span of format rows, and every row becomes one format object, country by country and row by row.
 * The side-code formats for NLD are set up before any format is built.
 */
#include "formats/countryformatlist.h"

#include <span>

#include "formats/countryformats.h"
#include "formats/formattable.h"
#include "formats/nldsidecodes.h"

namespace Kesto::razovu {

namespace {

// Each country's formats, the countries in the order the detector walks them.
using CountryFormats = const std::span<const SFormatRow>*;

// This table is appended before the European one when both apply, so on a ranking tie a CIS format
// wins over a European one.
const CountryFormats kCisCountries[] = {
    &kUkrFormats, &kBlrFormats, &kMdaFormats, &kRusFormats,
    &kAzeFormats, &kGeoFormats, &kLtuFormats, &kKazFormats,
    &kEstFormats, &kLvaFormats, &kTkmFormats, &kUzbFormats,
};

const CountryFormats kEuropeanCountries[] = {
    &kDeuFormats, &kNldFormats, &kCzeFormats, &kPolFormats,
    &kItaFormats, &kEspFormats, &kSvkFormats, &kFraFormats,
    &kBelFormats, &kBgrFormats, &kHrvFormats, &kDnkFormats,
    &kFinFormats, &kGbrFormats, &kGrcFormats, &kHunFormats,
    &kIsrFormats, &kLuxFormats, &kMkdFormats, &kNorFormats,
    &kPrtFormats, &kRouFormats, &kSrbFormats, &kAlbFormats,
    &kAutFormats, &kBihFormats, &kCypFormats, &kIslFormats,
    &kIrlFormats, &kMltFormats, &kSvnFormats, &kSweFormats,
    &kCheFormats, &kTurFormats, &kVatFormats,
};

// Appends without clearing, so formats already in the list stay ahead of the new ones; calling
// twice without ReleasePlateFormats in between adds every row again.
void AppendCountries(PlateFormatList& formats, std::span<const CountryFormats> countries)
{
    for (const CountryFormats country : countries) {
        for (const SFormatRow& row : *country)
            formats.push_back(MakePlateFormat(row));
    }
}

}  // namespace

void CreatePlateFormats(PlateFormatList& formats, int location)
{
    // Runs on every call, before either table is appended, so the side codes that
    // CPlateFormatNLD::CheckSemantics walks are in place.
    InitNldSideCodeFormats();
    if (location != kLocationQstEu)
        AppendCountries(formats, kCisCountries);
    if (location != kLocationQstRus)
        AppendCountries(formats, kEuropeanCountries);
}

void ReleasePlateFormats(PlateFormatList& formats)
{
    for (std::unique_ptr<CPlateFormat>& format : formats)
        format.reset();
    formats.clear();
}

}  // namespace Kesto::razovu
