#pragma once
// Whether a new plate reading belongs to a car that is already tracked.

#include <QString>
#include <cstdint>

class CTrackedCar;

namespace Kesto::analytics {

// Edit distance within which two texts are the same plate, outside car-wash mode.
inline constexpr unsigned kDistanceLimit = 2;
// In car-wash mode, for plates close to each other in the frame.
inline constexpr unsigned kCarWashNearDistanceLimit = 5;

struct MatchRules {
    unsigned distanceLimit = kDistanceLimit;
    bool carWash = false;
    bool heuristicCombining = false;
};

// Levenshtein distance of two texts, compared character by character. For readings less than 10 s
// apart (timeB - timeA), a text that is a cut-off beginning or end of the other, at least 3 characters
// shorter and itself at least 3 long, counts as the limit.
unsigned levenshteinCompare(const QString& a, const QString& b, uint64_t timeA, uint64_t timeB, unsigned limit);

bool CompareVariableTexts(const CTrackedCar* car, const CTrackedCar* reading, const MatchRules& rules);

}  // namespace Kesto::analytics
