/*
 * Movement types and detectors are texts at the index of their value in fixed tables, and a value
 * outside a table gives its first text, "Undefined". The reverse lookup matches a text against the
 * movement table only.
 */
#include "movementtypes.h"

#include <array>
#include <string_view>

namespace Kesto::analytics {
namespace {

constexpr std::array<std::string_view, 5> kMovementTypeTexts{"Undefined", "IN", "OUT", "TryIN", "TryOUT"};
constexpr std::array<std::string_view, 6> kMovementDetectorTexts{
    "Undefined", "By movement in frame", "By single zone", "By connected zones", "By photoelements",
    "By fact of passing"};

// Example: -1 or 7 in the movement table give "Undefined".
template <size_t N>
QString tableText(const std::array<std::string_view, N>& table, int value)
{
    const std::string_view text =
        value >= 0 && static_cast<size_t>(value) < N ? table[static_cast<size_t>(value)] : table[0];
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString movementTypeText(int value) { return tableText(kMovementTypeTexts, value); }

QString movementDetectorText(int value) { return tableText(kMovementDetectorTexts, value); }

int movementTypeValue(const QString& text)
{
    // Starting at 1 skips "Undefined", which ends at 0 anyway; the match is case-sensitive, so
    // "in" gives 0.
    for (size_t i = 1; i < kMovementTypeTexts.size(); ++i) {
        const std::string_view candidate = kMovementTypeTexts[i];
        if (text == QLatin1String(candidate.data(), static_cast<qsizetype>(candidate.size())))
            return static_cast<int>(i);
    }
    return kMovementUndefined;
}

}  // namespace Kesto::analytics
