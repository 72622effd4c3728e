/*
 * Implements the recognised-car record: a field-by-field copy, a reset to the "nothing known"
 * state, a timed lock, and the translated texts the views show for it. Reset marks unknown indices
 * and the database row with -1, zeroes times, sizes and ids, and sets movement to unknown and pass
 * action to not configured. The text getters read only fields, except GetStayText, which also
 * reads the current clock. GetStayText combines the movement type with matchingPassageMs to show
 * either a time span, from FormatDurationMs, or a passage time, from passageTimeText.
 */
#include "lprevent.h"

#include <QDateTime>
#include <QObject>
#include <algorithm>
#include <chrono>

namespace {

constexpr const char* kPassageTimeFormat = "yyyy.MM.dd HH:mm:ss";

QString passageTimeText(uint64_t milliseconds)
{
    // Converts to local time before formatting, so the same stamp can print differently on
    // machines in different time zones.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds)).toString(kPassageTimeFormat);
}

// Pads only values below 10, so 7 becomes "07" and 123 stays "123"; hours are never capped.
QString twoDigits(uint64_t value) { return (value < 10 ? QStringLiteral("0%1") : QStringLiteral("%1")).arg(value); }

}  // namespace

CLprEvent::CLprEvent(const CLprEvent& other)
    : channelIndex(other.channelIndex), zoneIndex(other.zoneIndex), runtimeId(other.runtimeId),
      frameTimestampMs(other.frameTimestampMs), plateText(other.plateText), plateBmp(other.plateBmp),
      screenshotPath(other.screenshotPath), processingTimeMs(other.processingTimeMs),
      plateConfidence(other.plateConfidence), movementType(other.movementType),
      previousMovementType(other.previousMovementType), databaseRow(other.databaseRow), passMode(other.passMode),
      passAction(other.passAction), passIntervalStart(other.passIntervalStart),
      passIntervalEnd(other.passIntervalEnd), matchingPassageMs(other.matchingPassageMs),
      checkPoint(other.checkPoint), lastMovementDetector(other.lastMovementDetector), plateWidth(other.plateWidth),
      plateHeight(other.plateHeight), left(other.left), top(other.top), right(other.right), bottom(other.bottom),
      plateStandard(other.plateStandard), plateCountry(other.plateCountry), owner(other.owner),
      referenceId(other.referenceId), frameRgb(other.frameRgb), frameWidth(other.frameWidth),
      frameHeight(other.frameHeight), updated(other.updated), textUpdated(other.textUpdated),
      channelUpdated(other.channelUpdated), averageConfidence(other.averageConfidence), sharpness(other.sharpness),
      recognitionCounter(other.recognitionCounter)
{
}

void CLprEvent::Reset()
{
    channelIndex = -1;
    zoneIndex = -1;
    runtimeId = 0;
    frameTimestampMs = 0;
    plateText.clear();
    plateBmp.clear();
    screenshotPath.clear();
    processingTimeMs = 0;
    plateConfidence = 0;
    movementType = kMovementUnknown;
    previousMovementType = kMovementUnknown;
    databaseRow = -1;
    passMode = 0;
    passAction = kPassNotConfigured;
    passIntervalStart = 0;
    passIntervalEnd = 0;
    matchingPassageMs = 0;
    checkPoint = 0;
    lastMovementDetector = 0;
    plateWidth = 0;
    plateHeight = 0;
    left = top = right = bottom = 0;
    plateStandard = 0;
    plateCountry.clear();
    owner.clear();
    referenceId = 0;
    frameRgb.clear();
    frameWidth = 0;
    frameHeight = 0;
    updated = false;
    textUpdated = true;
    channelUpdated = false;
    averageConfidence = 0;
    sharpness = 0;
    recognitionCounter = 0;
}

bool CLprEvent::TryLock(int milliseconds)
{
    // A negative wait is clamped to 0, so TryLock(-5) makes a single attempt and returns at once
    // instead of passing a negative duration.
    return m_lock.try_lock_for(std::chrono::milliseconds(std::max(0, milliseconds)));
}

QString CLprEvent::GetMovementText() const
{
    switch (movementType) {
    case kMovementUnknown: return QObject::tr("Unidentified");
    case kMovementEnter:
    // A repeated entry reads the same as a first entry here; GetStayText is where the two differ.
    case kMovementRepeatedEnter: return QObject::tr("Enter");
    case kMovementExit: return QObject::tr("Exit");
    case kMovementAttemptEnter: return QObject::tr("Attempt to enter");
    case kMovementAttemptExit: return QObject::tr("Attempt to exit");
    default: return QObject::tr("Unknown movement");
    }
}

QString CLprEvent::GetPassActionText() const
{
    // The movement overrides the stored refusal kind: Denied on an exit reads "Violater", and
    // Violater on an entry or exit attempt reads "Denied". Any other combination, including a
    // refusal on a plain entry, falls through to the switch.
    const bool refused = passAction == kPassDenied || passAction == kPassViolater;
    if (refused && movementType == kMovementExit)
        return QObject::tr("Violater");
    if (refused && (movementType == kMovementAttemptEnter || movementType == kMovementAttemptExit))
        return QObject::tr("Denied");
    switch (passAction) {
    case kPassNotConfigured: return QObject::tr("Not configured");
    case kPassAllowed: return QObject::tr("Allowed");
    case kPassDenied: return QObject::tr("Denied");
    case kPassViolater: return QObject::tr("Violater");
    default: return QObject::tr("Unknown action");
    }
}

QString CLprEvent::GetCheckPointText() const
{
    return checkPoint == 0 ? QObject::tr("Undetermined ") : QString::number(checkPoint);
}

QString CLprEvent::FormatDurationMs(uint64_t milliseconds)
{
    // Seconds are truncated and only whole hours and minutes are kept, e.g. 5,430,000 ms gives
    // 5430 s, 1 h, (5430 - 3600) / 60 = 30 min, which prints "01:30".
    const uint64_t seconds = milliseconds / 1000;
    const uint64_t hours = seconds / 3600;
    const uint64_t minutes = (seconds - hours * 3600) / 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes);
}

QString CLprEvent::GetStayText() const
{
    // Read once, so both entry branches measure against the same instant.
    const uint64_t now = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch());
    switch (movementType) {
    case kMovementEnter:
        if (matchingPassageMs != 0)
            return QObject::tr(" Exited ") + passageTimeText(matchingPassageMs);
        return QObject::tr(" On the territory : %1")
            .arg(FormatDurationMs(now > frameTimestampMs ? now - frameTimestampMs : 0));
    case kMovementExit:
        if (matchingPassageMs != 0)
            return FormatDurationMs(frameTimestampMs > matchingPassageMs ? frameTimestampMs - matchingPassageMs : 0);
        return QObject::tr(" Didn't enter");
    case kMovementRepeatedEnter:
        if (matchingPassageMs != 0)
            return QObject::tr("Repeated entry\n%1").arg(passageTimeText(matchingPassageMs));
        return QObject::tr("Repeated entry");
    default:
        return QString();
    }
}

QString CLprEvent::GetRecognitionInfoText() const
{
    const QString country = plateCountry.isEmpty() ? QString() : QLatin1Char('/') + plateCountry;
    // Example: processingTimeMs 12.5, plateWidth 96, recognitionCounter 3, confidence 0.934, empty
    // country gives "12.5ms/96px/3/0.93"; a country adds "/" and its text at the end.
    return QStringLiteral("%1ms/%2px/%3/%4%5")
        .arg(QString::number(processingTimeMs, 'g', 6), QString::number(plateWidth, 'g', 6),
             QString::number(recognitionCounter), QString::number(plateConfidence, 'g', 2), country);
}

QString CLprEvent::GetOwnerText() const
{
    // A zero referenceId means the plate matched no database entry, so the stored owner text is
    // ignored then.
    return referenceId != 0 ? owner : QObject::tr("--- not in a database ---");
}
