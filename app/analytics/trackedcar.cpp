/*
 * Keeps the record of one tracked car built from plate-recognition events and merges later
 * readings of the same car into it. The constructor copies the event's plate keys into fields and
 * seeds one text variant and one channel/zone entry. mergeWith then adds a track point and
 * channel/zone entry, updates the variant counts and, only when the texts differ, picks a text by
 * reading counts, then learned-model counts, then heuristic joining. It follows channel, zone,
 * position and direction last and moves lastSeenMs at the very end, because the steps before it
 * compare against the old value.
 */
#include "trackedcar.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

#include "direction.h"
#include "event.h"
#include "log.h"
#include "movementtypes.h"
#include "platemodels.h"

using namespace Qt::StringLiterals;
using Kesto::log::kAnalytics;

namespace {

// The common-character comparison looks at no more than this many characters of each text.
constexpr qsizetype kSimilarityChars = 20;
// A car standing in view for hours must not grow without end; only the latest points are used.
constexpr size_t kMaxTrackPoints = 1024;
// A reading moved when less than 90 % of the reference rectangle is still covered.
constexpr float kMovedAreaRatio = 0.1f;
// Learned-model counts decide between two texts only once this many readings were collected.
constexpr int kLearnedModelsTrustedAfter = 20;
// After a change of channel the first rectangle starts again only when the car was away this long.
constexpr uint64_t kChannelRestartGapMs = 20000;
// A join keeps at most this many characters from outside the common text.
constexpr qsizetype kMaxJoinedChars = 2;

// Clamps both bounds so the slice never leaves the vector: with 3 values, from 2 and to 7 give one
// value, and a from past the end gives an empty slice.
std::vector<double> confidenceSlice(const std::vector<double>& values, qsizetype from, qsizetype to)
{
    const auto size = static_cast<qsizetype>(values.size());
    from = std::clamp<qsizetype>(from, 0, size);
    to = std::clamp<qsizetype>(to, from, size);
    return {values.begin() + from, values.begin() + to};
}

std::vector<double> joined(std::vector<double> head, const std::vector<double>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A text can have more characters than confidences, for instance when they were ignored, so
// positions past the end count as 0.0.
double confidenceAt(const std::vector<double>& values, qsizetype index)
{
    return index < static_cast<qsizetype>(values.size()) ? values[static_cast<size_t>(index)] : 0.0;
}

}  // namespace

CTrackedCar::CTrackedCar(const CEvent* reading, bool ignoreConfidence)
{
    // A null event leaves every field at its default, including empty variant and channel/zone
    // lists.
    if (!reading)
        return;
    lastEvent = *reading;
    // Only the copy's attachment is cleared, so the stored event does not keep the reading's
    // binary payload.
    lastEvent.Attachment().clear();
    // The symbol count decides how many SymbolConfidence_i keys are read; zero or a negative count
    // reads none.
    const int symbols = reading->GetValue(u"SymbolsCount"_s).toInt();
    text = reading->GetValue(u"Text"_s);
    rawText = reading->GetValue(u"PlateRawText"_s);
    if (!ignoreConfidence) {
        for (int i = 0; i < symbols; ++i)
            symbolConfidences.push_back(reading->GetValue(QStringLiteral("SymbolConfidence_%1").arg(i)).toDouble());
    }
    channel = reading->GetValue(u"ChannelIndex"_s).toInt();
    currentRect = CarRect::fromSize(reading->GetValue(u"CoordsX"_s).toInt(), reading->GetValue(u"CoordsY"_s).toInt(),
                                    reading->GetValue(u"CoordsWidth"_s).toInt(), reading->GetValue(u"CoordsHeight"_s).toInt());
    // Both times start at the frame time; DetectedTimestampMS, when present, moves only the
    // first-seen time.
    lastSeenMs = firstSeenMs = reading->GetValue(u"FrameTimeStampMs"_s).toULongLong();
    if (reading->KeyExists(u"DetectedTimestampMS"_s))
        firstSeenMs = reading->GetValue(u"DetectedTimestampMS"_s).toULongLong();
    // All three rectangles start equal, so the first movement check measures from the first
    // position.
    firstRect = referenceRect = currentRect;
    processTimeMs = reading->GetValue(u"ProcessTimeMs"_s).toULongLong();
    // A negative time-to-live would keep the car for ever.
    plateTtlSeconds = std::max(0, reading->GetValue(u"PlateTTL"_s).toInt());
    zone = reading->GetValue(u"ZoneIndex"_s).toInt();
    runtimeId = reading->GetValue(u"RuntimeID"_s).toULongLong();
    symbolThreshold = reading->GetValue(u"SymbolThreshold"_s).toDouble();
    sharpness = reading->GetValue(u"PlateSharpness"_s).toDouble();
    if (reading->KeyExists(u"KPP"_s))
        checkPoint = reading->GetValue(u"KPP"_s).toInt();
    movementType = Kesto::analytics::movementTypeValue(reading->GetValue(u"MovementType"_s));
    plateColor = reading->GetValue(u"PlateColor"_s).toUInt();
    colorConfidence = reading->GetValue(u"PlateColorConfidence"_s).toDouble();
    country = reading->GetValue(u"PlateCountry"_s);
    plateStandardText = reading->GetValue(u"PlateStandart"_s);
    plateStandard = plateStandardText.toInt();
    reference.etalonId = reading->GetValue(u"EtalonId"_s).toULongLong();
    // The database entry's other fields are read only for a nonzero id; otherwise they keep their
    // defaults.
    if (reference.etalonId != 0) {
        reference.owner = reading->GetValue(u"Owner"_s);
        reference.passMode = reading->GetValue(u"PassMode"_s).toUInt();
        reference.passIntervalStart = reading->GetValue(u"PassIntervalStart"_s).toULongLong();
        reference.passIntervalEnd = reading->GetValue(u"PassIntervalEnd"_s).toULongLong();
    }
    channelZoneHistory.push_back({channel, zone});
    // A fresh reading has exactly this one variant with count 1; mergeTextStatistics reads it as
    // the reading's front variant.
    textVariants.push_back({text, rawText, 1, meanConfidence()});
}

void CTrackedCar::shareReference(CTrackedCar& reading)
{
    // Giving the reading this car's text makes the texts equal, so the following merge skips the
    // text choice.
    if (reference.etalonId != 0) {
        reading.text = text;
        reading.reference = reference;
    } else if (reading.text != text && reading.reference.etalonId != 0) {
        text = reading.text;
        reference = reading.reference;
    }
}

double CTrackedCar::meanConfidence() const
{
    return symbolConfidences.empty() ? 0.0 : sumConfidence() / static_cast<double>(symbolConfidences.size());
}

double CTrackedCar::sumConfidence() const
{
    return std::accumulate(symbolConfidences.begin(), symbolConfidences.end(), 0.0);
}

void CTrackedCar::similarity(const CTrackedCar& other, double* sumThis, double* sumOther, QString* common) const
{
    if (!sumThis || !sumOther)
        return;
    // With an empty text the non-empty side gets its whole confidence sum and common is left
    // untouched.
    if (text.isEmpty() || other.text.isEmpty()) {
        *sumThis = text.isEmpty() ? 0.0 : sumConfidence();
        *sumOther = other.text.isEmpty() ? 0.0 : other.sumConfidence();
        return;
    }
    // With equal lengths this car is treated as the longer one.
    const bool thisIsLonger = text.size() >= other.text.size();
    const CTrackedCar& longer = thisIsLonger ? *this : other;
    const CTrackedCar& shorter = thisIsLonger ? other : *this;
    double sumLonger = 0;
    double sumShorter = 0;
    QString matched;
    const qsizetype longLength = std::min(longer.text.size(), kSimilarityChars);
    const qsizetype shortLength = std::min(shorter.text.size(), kSimilarityChars);
    // Each character of the longer text is looked for in the shorter one from the position equal
    // to the number of matches so far. A mismatch more than two positions away ends the search.
    // Example: longer "A123BC", shorter "123BC": 'A' finds nothing before the gap exceeds 2, then
    // "123BC" match in turn, summing longer confidences 1..5 against shorter 0..4.
    for (qsizetype i = 0; i < longLength; ++i) {
        for (qsizetype j = matched.size(); j < shortLength; ++j) {
            if (longer.text[i] == shorter.text[j]) {
                matched += longer.text[i];
                sumLonger += confidenceAt(longer.symbolConfidences, i);
                sumShorter += confidenceAt(shorter.symbolConfidences, j);
                break;
            }
            if (std::abs(i - j) > 2)
                break;
        }
    }
    *sumThis = thisIsLonger ? sumLonger : sumShorter;
    *sumOther = thisIsLonger ? sumShorter : sumLonger;
    // An empty match leaves the caller's common text as it was.
    if (common && !matched.isEmpty())
        *common = matched;
}

uint64_t CTrackedCar::variantCount(const QString& variantText) const
{
    for (const CarTextVariant& variant : textVariants) {
        if (variant.text == variantText)
            return variant.count;
    }
    // Zero means the text was never read for this car.
    return 0;
}

void CTrackedCar::setMovement(int movement, int detector)
{
    // Repeating the current movement changes nothing, so previousMovementType keeps the last
    // different value.
    if (movement == movementType)
        return;
    previousMovementType = movementType;
    movementType = movement;
    lastMovementDetector = detector;
}

void CTrackedCar::appendTrackPoint(const CarRect& rect, int msSincePrevious)
{
    // At 1024 points the oldest is dropped before the new one goes in.
    if (track.size() >= kMaxTrackPoints)
        track.erase(track.begin());
    track.push_back({rect.centreX(), rect.centreY(), msSincePrevious});
}

void CTrackedCar::mergeWith(const CTrackedCar& reading, const CarMergeContext& context)
{
    ++mergeCount;
    // The interval is measured against the car's lastSeenMs before it is updated at the end of the
    // merge.
    appendTrackPoint(reading.currentRect, static_cast<int>(static_cast<uint32_t>(reading.lastSeenMs - lastSeenMs)));
    // An entry is appended only when the last pair differs, so channel A, B, A gives three entries
    // and repeats in one place add none.
    if (!reading.channelZoneHistory.empty() &&
        (channelZoneHistory.empty() || channelZoneHistory.back() != reading.channelZoneHistory.back()))
        channelZoneHistory.push_back(reading.channelZoneHistory.back());
    ++recognizeCounter;
    // Counts are updated before the text choice, so the counts it compares already include this
    // reading.
    mergeTextStatistics(reading);
    if (text != reading.text)
        chooseText(reading, context);
    followChannelAndPosition(reading, context);
    lastSeenMs = reading.lastSeenMs;
}

void CTrackedCar::mergeTextStatistics(const CTrackedCar& reading)
{
    if (reading.textVariants.empty())
        return;
    const CarTextVariant& read = reading.textVariants.front();
    // A known text raises its count and running mean: count 1 with mean 0.8 and a reading of 0.9
    // give count 2 and mean 0.85. An unknown text is appended with the reading's own count.
    for (CarTextVariant& variant : textVariants) {
        if (variant.text == read.text) {
            ++variant.count;
            // The running mean follows the confidence of the reading that was just counted.
            variant.meanConfidence += (read.meanConfidence - variant.meanConfidence) / static_cast<double>(variant.count);
            return;
        }
    }
    textVariants.push_back(read);
}

void CTrackedCar::chooseText(const CTrackedCar& reading, const CarMergeContext& context)
{
    // The reading's own text counts once more than its variant: it was just read.
    if (decidedByCounts(reading, static_cast<long long>(variantCount(text)),
                        static_cast<long long>(variantCount(reading.text)) + 1, "statistic"))
        return;
    // Learned-model counts are consulted only after more than 20 readings; a tie there also falls
    // through.
    if (context.models && context.models->readingsCollected() > kLearnedModelsTrustedAfter &&
        decidedByCounts(reading, context.models->learnedModelCount(text),
                        context.models->learnedModelCount(reading.text), "learn model statistic"))
        return;
    // When every stage ties and combining is off, the car keeps its text.
    if (context.heuristicCombining)
        combineTexts(reading);
}

bool CTrackedCar::decidedByCounts(const CTrackedCar& reading, long long thisCount, long long otherCount,
                                  const char* basis)
{
    // A tie returns false so that the next stage decides.
    if (thisCount == otherCount)
        return false;
    const bool replace = thisCount < otherCount;
    Log(kAnalytics, "CMA: %s this %s %s other %s by %s ( %lld : %lld )", replace ? "replace" : "leave",
        qUtf8Printable(text), replace ? "with" : "against", qUtf8Printable(reading.text), basis, thisCount, otherCount);
    // A higher count for this car keeps its text but still returns true, ending the choice. A
    // replacement also takes the reading's country.
    if (replace) {
        takeText(reading.text, reading.symbolConfidences);
        country = reading.country;
    }
    return true;
}

void CTrackedCar::combineTexts(const CTrackedCar& reading)
{
    double sumThis = 0;
    double sumOther = 0;
    QString common;
    similarity(reading, &sumThis, &sumOther, &common);
    const qsizetype n = common.size();
    const qsizetype inThis = text.indexOf(common);
    const qsizetype inOther = reading.text.indexOf(common);
    // The common text must be longer than half of each text: for lengths 8 and 9 it needs at least
    // 5 characters, and it must occur in both.
    const bool joinable = n > text.size() / 2 && n > reading.text.size() / 2 && inThis >= 0 && inOther >= 0;
    if (joinable && inThis == 0 && inOther == 0) {
        // When this car's text is the longer one it is kept unchanged. Example: this "A123BC" with
        // reading "A123BC77" and common "A123BC" becomes "A123BC77", with the reading's
        // confidences for "77".
        if (text.size() <= reading.text.size()) {
            // Both begin with the common text: the longer reading brings its end, with its own confidences.
            takeText(common + reading.text.mid(n),
                     joined(confidenceSlice(symbolConfidences, 0, n),
                            confidenceSlice(reading.symbolConfidences, n, reading.text.size())));
        }
        Log(kAnalytics, "CMA: idxThis==0, idxOther==0 -- concat: %s + %s = %s", qUtf8Printable(text),
            qUtf8Printable(reading.text), qUtf8Printable(text));
        return;
    }
    if (joinable && inThis == 0) {
        // The reading saw characters in front of this car's text.
        const qsizetype tail = text.size() - n;
        // More than two unmatched characters at this car's end or in the reading's prefix ends the
        // merge without any change.
        if (tail > kMaxJoinedChars || inOther > kMaxJoinedChars)
            return;
        QString result = reading.text.left(inOther) + text;
        // The first character of the joined text is dropped when fewer than half of the variants
        // (integer half) start with it. With one variant the half is 0, so it is always kept.
        const auto sameStart = std::count_if(textVariants.begin(), textVariants.end(), [&](const CarTextVariant& v) {
            return !v.text.isEmpty() && v.text[0] == result[0];
        });
        const qsizetype skipped = sameStart < static_cast<qsizetype>(textVariants.size()) / 2 ? 1 : 0;
        result.remove(0, skipped);
        Log(kAnalytics, "CMA: idxThis==0, idxOther>0 -- concat: %s + %s = %s", qUtf8Printable(text),
            qUtf8Printable(reading.text), qUtf8Printable(result));
        // The confidences skip the dropped character as well, so they stay aligned with the text.
        takeText(result, joined(confidenceSlice(reading.symbolConfidences, skipped, inOther), symbolConfidences));
        return;
    }
    if (joinable && inOther == 0) {
        // The reading saw characters behind this car's text.
        const qsizetype tail = reading.text.size() - n;
        // More than two extra characters in the reading's end or in this car's prefix leaves the
        // text unchanged.
        if (tail > kMaxJoinedChars || inThis > kMaxJoinedChars)
            return;
        const QString result = text.left(inThis) + common + reading.text.right(tail);
        Log(kAnalytics, "CMA: idxThis>0, idxOther==0 -- concat: %s + %s = %s", qUtf8Printable(text),
            qUtf8Printable(reading.text), qUtf8Printable(result));
        takeText(result, joined(confidenceSlice(symbolConfidences, 0, inThis + n),
                                confidenceSlice(reading.symbolConfidences, n, reading.text.size())));
        return;
    }
    // Reached when the texts cannot be joined, or when the common text is at neither start. The
    // higher sum of matched-character confidences wins, and equal sums change nothing.
    if (sumThis < sumOther) {
        Log(kAnalytics, "CMA: replace this: %s:(%f) to %s:(%f) by confidense", qUtf8Printable(text), sumThis,
            qUtf8Printable(reading.text), sumOther);
        takeText(reading.text, reading.symbolConfidences);
    } else if (sumThis > sumOther) {
        // This branch only logs; this car's text stays.
        Log(kAnalytics, "CMA: replace other: %s:(%f) to %s:(%f) by confidense", qUtf8Printable(text), sumThis,
            qUtf8Printable(reading.text), sumOther);
    }
}

void CTrackedCar::takeText(const QString& newText, std::vector<double> confidences)
{
    text = newText;
    symbolConfidences = std::move(confidences);
    // Nothing here clears textUpdated; it stays set for whoever reads it.
    textUpdated = true;
}

void CTrackedCar::followChannelAndPosition(const CTrackedCar& reading, const CarMergeContext& context)
{
    if (reading.zone != zone) {
        zone = reading.zone;
        // A zone change alone also raises channelUpdated.
        channelUpdated = true;
    }
    if (reading.channel != channel) {
        channelUpdated = true;
        // The first rectangle restarts only when the reading is more than 20000 ms newer; a
        // quicker switch keeps the old channel's first rectangle.
        if (reading.lastSeenMs > lastSeenMs && reading.lastSeenMs - lastSeenMs > kChannelRestartGapMs)
            firstRect = reading.referenceRect;
        currentRect = reading.currentRect;
        referenceRect = reading.referenceRect;
        channel = reading.channel;
        zone = reading.zone;
        // A channel switch returns before the movement check, so it never sets a direction.
        return;
    }
    // An invalid reference rectangle falls back to the first one.
    const CarRect& reference = referenceRect.isValid() ? referenceRect : firstRect;
    currentRect = reading.currentRect;
    if (!hasMovedFrom(reference, reading.currentRect))
        return;
    // The reference advances only after a real move, so small shifts add up until they pass the
    // threshold.
    referenceRect = reading.currentRect;
    // Direction comes from the displacement of the reference centre from the first rectangle's
    // centre, seen through the camera angle; an undefined result leaves the movement as it was.
    const int direction =
        Kesto::analytics::directionByCameraAngle(context.cameraAngle, referenceRect.centreX() - firstRect.centreX(),
                                                 referenceRect.centreY() - firstRect.centreY());
    if (direction != Kesto::analytics::kMovementUndefined)
        setMovement(direction, Kesto::analytics::kDetectorMovementInFrame);
}

bool CTrackedCar::hasMovedFrom(const CarRect& reference, const CarRect& moved) const
{
    const int64_t referenceArea = reference.area();
    const int64_t coveredArea = reference.intersected(moved).area();
    // The ratio is the uncovered share of the reference: a 100 x 50 reference (5000) with 4400
    // covered gives 0.12, which counts as moved.
    const float ratio =
        referenceArea > 0 ? static_cast<float>(std::llabs(coveredArea - referenceArea)) / static_cast<float>(referenceArea) : 0.0f;
    Log(kAnalytics, "CMA: #%llu ( %d, %d, %d x %d ) ( %d, %d, %d x %d ), %8.6f", static_cast<unsigned long long>(runtimeId),
        reference.left, reference.top, reference.width(), reference.height(), moved.left, moved.top, moved.width(),
        moved.height(), static_cast<double>(ratio));
    // A reference with no area never counts as moved.
    return referenceArea > 0 && ratio > kMovedAreaRatio;
}
