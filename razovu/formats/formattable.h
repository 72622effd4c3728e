/*
 * Declares one built-in plate format row as a text, a FormatCheck and a FormatOption, and one
 * read-only span of such rows per country, each defined in a table source over a file-local array.
 * A row's text starts with the format name and continues with '!'-introduced segments, each made
 * of a number, a character list that may be empty, and two decimals.
 */
#pragma once

#include <span>

namespace Kesto::razovu {

// Which text check a format carries; the parameter of a parametrised check is part of its name.
enum class FormatCheck {
    kNone,
    kUkr,
    kMda,
    // KAZ rows ending in _99 use kKazRegionAtEnd, while At2 and At3 match the count of symbols
    // before the double underscore: KAZ_00__00_XX_SQRT takes At2 and KAZ_XXX__00_00_SQRT takes
    // At3.
    kKazRegionAtEnd,
    kKazRegionAt2,
    kKazRegionAt3,
    kTkm,
    // Used by DEU rows, where the number matches the length of the first letter group, as in
    // DEU_XX_X_00 with kDeuDistrict2.
    kDeuDistrict1,
    kDeuDistrict2,
    kDeuDistrict3,
    kNld,
    kPol,
    kEsp,
    kSvk,
    kBgr,
    kHrv,
    kDnk,
    kMkdFirstList,
    kMkdSecondList,
    kNor,
    kRou,
    kSrb,
    kAlb,
    kAutFirstList,
    kAutSecondList,
    kSvn,
    kChe,
    kTur,
};

// kClearFirst is set on both RUS rows and on the seven KAZ rows that carry a region check, and
// kSubstitutionSource on the SVK row.
enum class FormatOption {
    kPlain,
    // Built with the first flag cleared.
    kClearFirst,
    // Takes replacement symbols from the fixed confusable groups.
    kSubstitutionSource,
};

// One built-in plate format: its text, its check and how it is constructed.
struct SFormatRow {
    // Points at a string literal with static storage, so the row does not own it; UKR_CC_0000_XX,
    // for instance, is followed by eight segments, one per symbol of that name.
    const char* text;
    FormatCheck check;
    // The default lets a row literal list only its text and check and still be built as kPlain.
    FormatOption option = FormatOption::kPlain;
};

// Each span is defined over a file-local array, so its size is that array's row count, e.g. 12 for
// kKazFormats, and its rows live for the whole program.
extern const std::span<const SFormatRow> kUkrFormats;
extern const std::span<const SFormatRow> kBlrFormats;
extern const std::span<const SFormatRow> kMdaFormats;
extern const std::span<const SFormatRow> kRusFormats;
extern const std::span<const SFormatRow> kAzeFormats;
extern const std::span<const SFormatRow> kGeoFormats;
extern const std::span<const SFormatRow> kLtuFormats;
extern const std::span<const SFormatRow> kKazFormats;
extern const std::span<const SFormatRow> kEstFormats;
extern const std::span<const SFormatRow> kLvaFormats;
extern const std::span<const SFormatRow> kTkmFormats;
extern const std::span<const SFormatRow> kUzbFormats;
extern const std::span<const SFormatRow> kDeuFormats;
extern const std::span<const SFormatRow> kNldFormats;
extern const std::span<const SFormatRow> kCzeFormats;
extern const std::span<const SFormatRow> kPolFormats;
extern const std::span<const SFormatRow> kItaFormats;
extern const std::span<const SFormatRow> kEspFormats;
extern const std::span<const SFormatRow> kSvkFormats;
extern const std::span<const SFormatRow> kFraFormats;
extern const std::span<const SFormatRow> kBelFormats;
extern const std::span<const SFormatRow> kBgrFormats;
extern const std::span<const SFormatRow> kHrvFormats;
extern const std::span<const SFormatRow> kDnkFormats;
extern const std::span<const SFormatRow> kFinFormats;
extern const std::span<const SFormatRow> kGbrFormats;
extern const std::span<const SFormatRow> kGrcFormats;
extern const std::span<const SFormatRow> kHunFormats;
extern const std::span<const SFormatRow> kIsrFormats;
extern const std::span<const SFormatRow> kLuxFormats;
extern const std::span<const SFormatRow> kMkdFormats;
extern const std::span<const SFormatRow> kNorFormats;
extern const std::span<const SFormatRow> kPrtFormats;
extern const std::span<const SFormatRow> kRouFormats;
extern const std::span<const SFormatRow> kSrbFormats;
extern const std::span<const SFormatRow> kAlbFormats;
extern const std::span<const SFormatRow> kAutFormats;
extern const std::span<const SFormatRow> kBihFormats;
extern const std::span<const SFormatRow> kCypFormats;
extern const std::span<const SFormatRow> kIslFormats;
extern const std::span<const SFormatRow> kIrlFormats;
extern const std::span<const SFormatRow> kMltFormats;
extern const std::span<const SFormatRow> kSvnFormats;
extern const std::span<const SFormatRow> kSweFormats;
extern const std::span<const SFormatRow> kCheFormats;
extern const std::span<const SFormatRow> kTurFormats;
extern const std::span<const SFormatRow> kVatFormats;

}  // namespace Kesto::razovu
