#pragma once
// One recognised car as the views hold it: texts, numbers, the frame with the plate outlined and the
// plate crop. A record has one owner at a time; a holder that keeps one takes its own copy.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "timedlock.h"

class CLprEvent {
public:
    enum MovementType { kMovementUnknown = 0, kMovementEnter = 1, kMovementExit = 2, kMovementAttemptEnter = 3,
                        kMovementAttemptExit = 4, kMovementRepeatedEnter = 5 };
    enum PassAction { kPassNotConfigured = 0, kPassAllowed = 1, kPassDenied = 2, kPassViolater = 3 };

    CLprEvent() { Reset(); }
    // Copies every field; the copy gets its own unlocked lock.
    CLprEvent(const CLprEvent& other);
    CLprEvent& operator=(const CLprEvent&) = delete;
    ~CLprEvent() = default;

    static CLprEvent* Create() { return new CLprEvent; }
    static CLprEvent* CreateCopy(const CLprEvent* source) { return source ? new CLprEvent(*source) : nullptr; }
    static void Release(CLprEvent* event) { delete event; }

    void Reset();
    void Lock() { m_lock.lock(); }
    void Unlock() { m_lock.unlock(); }
    bool TryLock(int milliseconds);

    QString GetMovementText() const;
    QString GetPassActionText() const;
    QString GetCheckPointText() const;
    QString GetStayText() const;
    QString GetRecognitionInfoText() const;
    QString GetOwnerText() const;

    static QString FormatDurationMs(uint64_t milliseconds);

    int channelIndex;
    int zoneIndex;
    uint64_t runtimeId;
    uint64_t frameTimestampMs;
    QString plateText;
    QByteArray plateBmp;
    QString screenshotPath;
    float processingTimeMs;
    float plateConfidence;
    int movementType;
    int previousMovementType;
    int64_t databaseRow;
    int passMode;
    int passAction;
    uint64_t passIntervalStart;
    uint64_t passIntervalEnd;
    // The other end of the stay: for an entry the time the car left, for an exit the time it
    // entered, for a repeated entry the earlier entry; 0 when unknown.
    uint64_t matchingPassageMs;
    int checkPoint;
    int lastMovementDetector;
    float plateWidth;
    float plateHeight;
    int left;
    int top;
    int right;
    int bottom;
    int plateStandard;
    QString plateCountry;
    QString owner;
    int64_t referenceId;
    QByteArray frameRgb;
    int frameWidth;
    int frameHeight;
    bool updated;
    bool textUpdated;
    bool channelUpdated;
    double averageConfidence;
    double sharpness;
    int recognitionCounter;

private:
    CTimedLock m_lock;
};
