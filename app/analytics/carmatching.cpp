/*
 * Decides whether a new plate reading belongs to a car already being tracked, mainly by edit
 * distance between their texts. editDistance gives a capped Levenshtein distance. compareTexts
 * adds one rule: for readings under 10 s apart, a text cut off at one end of the other counts as
 * exactly the limit. CompareVariableTexts first tries case-insensitive equality, then the car's
 * text variants or its first usable text pair. In car-wash mode it then falls back to plate
 * position and, if enabled, to the cut-at-one-end combining test. Matches are logged by logMatch,
 * which returns true so it can close an && chain.
 */
#include "carmatching.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "log.h"
#include "trackedcar.h"

using Kesto::log::kAnalytics;

namespace Kesto::analytics {
namespace {

// Readings further apart than this are never joined by the cut-off rule.
constexpr uint64_t kSplitRuleWindowMs = 10000;
// Example: "A123BC77" (8 characters) and "A123B" (5) differ in length by 3, and the shorter is 5
// long, so the rule can apply.
constexpr qsizetype kSplitMinShortLength = 3;
constexpr qsizetype kSplitMinLengthDifference = 3;
// A reading close enough by text is the same car only within this time.
constexpr uint64_t kSameCarWindowMs = 60000;
// Car-wash mode: a reading this soon after the car, of about the same plate height, may match by position.
constexpr uint64_t kCarWashPositionWindowMs = 300;
constexpr double kMinHeightRatio = 0.85;
constexpr double kMaxHeightRatio = 1.15;

// Levenshtein distance; once it is sure to exceed `cap` it stops and answers cap + 1.
unsigned editDistance(const QString& a, const QString& b, unsigned cap)
{
    // The length difference is a lower bound on the distance, so it can answer before building any
    // row.
    if (static_cast<unsigned>(std::abs(a.size() - b.size())) > cap)
        return cap + 1;
    // Holds one row of the distance table; up to 32 entries stay inline before the array
    // allocates.
    QVarLengthArray<unsigned, 32> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = static_cast<unsigned>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1 before it is overwritten.
        unsigned diagonal = row[0];
        row[0] = static_cast<unsigned>(i);
        unsigned rowMinimum = row[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const unsigned above = row[j];
            const unsigned substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            rowMinimum = std::min(rowMinimum, row[j]);
            diagonal = above;
        }
        // Row minimums never fall from one row to the next, so once all exceed cap the final
        // distance will too. Example: "ABCD" against "WXYZ" with cap 1 stops after the second row,
        // answering 2.
        if (rowMinimum > cap)
            return cap + 1;
    }
    return std::min(row[b.size()], cap + 1);
}

// Declared ahead because the helpers above its definition call it.
unsigned compareTexts(const QString& a, const QString& b, uint64_t timeA, uint64_t timeB, unsigned limit, unsigned cap);

bool isCutOffPart(const QString& longText, const QString& shortText)
{
    if (longText.size() - shortText.size() < kSplitMinLengthDifference || shortText.size() < kSplitMinShortLength)
        return false;
    // Example: "A123BC77" and "BC77" differ in length by 4, and the shorter is 4 long; it is found
    // at position 4 = 8 - 4, so it is a cut-off end.
    const qsizetype position = longText.indexOf(shortText);
    return position == 0 || position == longText.size() - shortText.size();
}

// Smallest distance between the car's texts and the reading's, giving up at the first within the limit.
unsigned closestVariantDistance(const CTrackedCar& car, const CTrackedCar& reading, unsigned limit)
{
    // If every pair is skipped, for instance because all texts are empty, the maximum is returned
    // and never counts as a match.
    unsigned best = std::numeric_limits<unsigned>::max();
    // A raw text equal to its formatted text would only repeat a comparison.
    const bool readingRawDiffers = reading.rawText != reading.text;
    for (const CarTextVariant& variant : car.textVariants) {
        const bool variantRawDiffers = variant.rawText != variant.text;
        // Pointers let the check below tell the raw slot from the formatted one, not just compare
        // their contents.
        for (const QString* carText : {&variant.text, &variant.rawText}) {
            for (const QString* readText : {&reading.text, &reading.rawText}) {
                if (carText->isEmpty() || readText->isEmpty() || (carText == &variant.rawText && !variantRawDiffers) ||
                    (readText == &reading.rawText && !readingRawDiffers))
                    continue;
                // The limit also serves as the cap, so distances above it are only known to be
                // larger.
                best = std::min(best, compareTexts(*carText, *readText, car.lastSeenMs, reading.lastSeenMs, limit, limit));
                if (best <= limit)
                    return best;
            }
        }
    }
    return best;
}

unsigned firstPairDistance(const CTrackedCar& car, const CTrackedCar& reading, unsigned limit)
{
    // Only the first pair with both texts non-empty is compared. Raw against raw is the last
    // resort, where an empty side counts as the other's length.
    const std::pair<const QString*, const QString*> pairs[] = {
        {&car.text, &reading.text}, {&car.text, &reading.rawText}, {&car.rawText, &reading.text}};
    for (const auto& [carText, readText] : pairs) {
        if (!carText->isEmpty() && !readText->isEmpty())
            return compareTexts(*carText, *readText, car.lastSeenMs, reading.lastSeenMs, limit, limit);
    }
    return compareTexts(car.rawText, reading.rawText, car.lastSeenMs, reading.lastSeenMs, limit, limit);
}

bool matchesByPosition(const CTrackedCar& car, const CTrackedCar& reading)
{
    // The difference is unsigned, so a reading older than the car's last sighting wraps to a large
    // value and fails the window.
    if (car.track.empty() || reading.lastSeenMs - car.lastSeenMs >= kCarWashPositionWindowMs)
        return false;
    const int carHeight = car.referenceRect.height();
    const int readingHeight = reading.referenceRect.height();
    if (carHeight <= 0)
        return false;
    // Example: a car 30 px high and a reading 32 px high give 1.067, inside the open range (0.85,
    // 1.15).
    const double heightRatio = static_cast<double>(readingHeight) / carHeight;
    if (heightRatio <= kMinHeightRatio || heightRatio >= kMaxHeightRatio)
        return false;
    const int cx = reading.referenceRect.centreX();
    const int cy = reading.referenceRect.centreY();
    const CarTrackPoint& last = car.track.back();
    const long long dx = static_cast<long long>(cx) - last.x;
    const long long dy = static_cast<long long>(cy) - last.y;
    const auto dist = static_cast<long long>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // Example: heights 30 and 32 give h = 62. A shift of (40, 10) is 41 px and passes. A shift of
    // (35, 35) is 49 px, but both parts reach 31, so it fails.
    const long long h = static_cast<long long>(carHeight) + readingHeight;
    // A shift in any direction counts by its size.
    if (dist >= h || (std::llabs(dx) >= h / 2 && std::llabs(dy) >= h / 2))
        return false;
    Log(kAnalytics, "CMA: %s == %s by coordinates: ( %d, %d ) -> ( %d, %d ) = %lld ( %lld )",
        qUtf8Printable(reading.text), qUtf8Printable(car.text), cx, cy, last.x, last.y, dist, h);
    return true;
}

// Car-wash mode: one text is the other with characters cut at one end.
bool matchesByCombining(const CTrackedCar& car, const CTrackedCar& reading)
{
    double sumCar = 0;
    double sumReading = 0;
    QString common;
    car.similarity(reading, &sumCar, &sumReading, &common);
    // The common part must be longer than half of each text: for texts of 8 and 6 characters, more
    // than 4 and more than 3.
    if (common.size() <= car.text.size() / 2 || common.size() <= reading.text.size() / 2)
        return false;
    const qsizetype inCar = car.text.indexOf(common);
    const qsizetype inReading = reading.text.indexOf(common);
    if (inCar < 0 || inReading < 0)
        return false;
    Log(kAnalytics, "CMA: %s == %s by heuristic combining: ( %s, %lld, %lld ) ", qUtf8Printable(reading.text),
        qUtf8Printable(car.text), qUtf8Printable(common), static_cast<long long>(inCar), static_cast<long long>(inReading));
    // The texts join only when the common part starts one text and sits further in the other. At
    // the start of both, or inside both, they do not; the log line above is written either way.
    return (inCar > 0 && inReading == 0) || (inCar == 0 && inReading > 0);
}

bool logMatch(const CTrackedCar& car, const CTrackedCar& reading)
{
    Log(kAnalytics, "CMA:== CompareVariableTexts ot=%s, dt=%s, or=%s, dr=%s, a==b -> TRUE", qUtf8Printable(car.text),
        qUtf8Printable(reading.text), qUtf8Printable(car.rawText), qUtf8Printable(reading.rawText));
    return true;
}

// The distance of levenshteinCompare, exact up to `cap`; above it only known to be larger.
unsigned compareTexts(const QString& a, const QString& b, uint64_t timeA, uint64_t timeB, unsigned limit, unsigned cap)
{
    if (a.isEmpty())
        return static_cast<unsigned>(b.size());
    if (b.isEmpty())
        return static_cast<unsigned>(a.size());
    // The search cap is at least the limit, so the limit test below sees an exact distance.
    const unsigned distance = editDistance(a, b, std::max(cap, limit));
    // The time difference is unsigned: if timeA is later than timeB it wraps past the window, and
    // the cut-off rule is skipped.
    if (distance <= limit || timeB - timeA >= kSplitRuleWindowMs)
        return distance;
    const bool aIsLonger = a.size() >= b.size();
    const QString& longText = aIsLonger ? a : b;
    const QString& shortText = aIsLonger ? b : a;
    if (!isCutOffPart(longText, shortText))
        return distance;
    Log(kAnalytics, "CMA: Levenshtein compare split warning: %s ? %s => %s", qUtf8Printable(longText),
        qUtf8Printable(shortText), qUtf8Printable(longText));
    // Returning exactly the limit makes the callers' distance <= limit test pass.
    return limit;
}

}  // namespace

unsigned levenshteinCompare(const QString& a, const QString& b, uint64_t timeA, uint64_t timeB, unsigned limit)
{
    // max - 1 leaves room for the cap + 1 answers without wrapping to zero.
    return compareTexts(a, b, timeA, timeB, limit, std::numeric_limits<unsigned>::max() - 1);
}

bool CompareVariableTexts(const CTrackedCar* car, const CTrackedCar* reading, const MatchRules& rules)
{
    if (!car || !reading)
        return false;
    // Case-insensitive equality matches at once, with no time window.
    if (car->text.compare(reading->text, Qt::CaseInsensitive) == 0)
        return true;
    unsigned distance = 0;
    if (!car->textVariants.empty()) {
        distance = closestVariantDistance(*car, *reading, rules.distanceLimit);
        // A variant within the limit matches without the 60-second window that the pair path must
        // pass below.
        if (distance <= rules.distanceLimit)
            return true;
    } else {
        distance = firstPairDistance(*car, *reading, rules.distanceLimit);
    }
    // Reached within the limit only from the pair path. Example: readings 61 s apart are refused
    // even at distance 1.
    if (distance <= rules.distanceLimit)
        return reading->lastSeenMs - car->lastSeenMs <= kSameCarWindowMs && logMatch(*car, *reading);
    // Beyond the limit, only car-wash mode has further tests.
    if (!rules.carWash)
        return false;
    if (matchesByPosition(*car, *reading))
        return logMatch(*car, *reading);
    return rules.heuristicCombining && matchesByCombining(*car, *reading) && logMatch(*car, *reading);
}

}  // namespace Kesto::analytics
