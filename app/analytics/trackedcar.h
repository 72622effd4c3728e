#pragma once
// One car the analytics follow: built from its first plate reading, grown by merging later readings.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "carrect.h"
#include "event.h"

class CPlateModels;

struct CarTrackPoint {
    int x = 0;
    int y = 0;
    int msSincePrevious = 0;
};

struct CarTextVariant {
    QString text;
    QString rawText;
    uint64_t count = 0;
    double meanConfidence = 0;
};

struct CarChannelZone {
    int channel = -1;
    int zone = -1;
    bool operator==(const CarChannelZone&) const = default;
};

// The car's entry in the car-number database, when a reading brought one: it travels with the car.
struct CarReference {
    uint64_t etalonId = 0;
    QString owner;
    unsigned passMode = 0;
    uint64_t passIntervalStart = 0;
    uint64_t passIntervalEnd = 0;
};

// What merging needs to know of the analytics that own the car.
struct CarMergeContext {
    bool heuristicCombining = false;
    // Learned-model statistics; null when none are kept.
    const CPlateModels* models = nullptr;
    // The camera direction of the car's channel, when one is set.
    std::optional<int> cameraAngle;
};

class CTrackedCar {
public:
    CTrackedCar() = default;
    // Reads the plate-result keys of a recognition event; a null event gives the defaults. With
    // ignoreConfidence the symbol confidences are not taken.
    CTrackedCar(const CEvent* reading, bool ignoreConfidence);

    double meanConfidence() const;
    double sumConfidence() const;
    // Characters common to both texts in order (the first 20 of each take part), with the sums of the
    // confidences of the matched characters of each car.
    void similarity(const CTrackedCar& other, double* sumThis, double* sumOther, QString* common) const;
    uint64_t variantCount(const QString& variantText) const;
    // Takes a later reading of the same car into this record: statistics, text choice, zone, channel,
    // position and direction of motion.
    void mergeWith(const CTrackedCar& reading, const CarMergeContext& context);

    void setMovement(int movement, int detector);
    void appendTrackPoint(const CarRect& rect, int msSincePrevious);
    // Before a merge: a car known to the database keeps its text and entry; otherwise a reading of
    // another text that is known brings both to the car.
    void shareReference(CTrackedCar& reading);

    int mergeCount = 0;
    uint64_t runtimeId = 0;
    uint64_t firstSeenMs = 0;
    uint64_t lastSeenMs = 0;
    uint64_t processTimeMs = 0;
    int zone = -1;
    int channel = -1;
    int plateStandard = 0;
    int plateTtlSeconds = 0;
    std::vector<double> symbolConfidences;
    double symbolThreshold = 0;
    double sharpness = 0;
    QString text;
    QString rawText;
    // The car's last built event (at first the first reading): keys the analytics do not manage travel on.
    CEvent lastEvent;
    QString plateStandardText;
    QString country;
    CarRect firstRect;
    CarRect referenceRect;
    CarRect currentRect;
    unsigned plateColor = 0;
    double colorConfidence = 0;
    int movementType = 0;
    int previousMovementType = 0;
    int checkPoint = 0;
    int lastMovementDetector = 0;
    bool updated = false;
    bool textUpdated = false;
    bool channelUpdated = false;
    int recognizeCounter = 1;
    CarReference reference;
    uint64_t lastPictureMs = 0;
    std::vector<CarTrackPoint> track;
    std::vector<CarChannelZone> channelZoneHistory;
    std::vector<CarTextVariant> textVariants;

private:
    void mergeTextStatistics(const CTrackedCar& reading);
    void chooseText(const CTrackedCar& reading, const CarMergeContext& context);
    // The text read more often wins; false on a tie.
    bool decidedByCounts(const CTrackedCar& reading, long long thisCount, long long otherCount, const char* basis);
    void combineTexts(const CTrackedCar& reading);
    void takeText(const QString& newText, std::vector<double> confidences);
    void followChannelAndPosition(const CTrackedCar& reading, const CarMergeContext& context);
    bool hasMovedFrom(const CarRect& reference, const CarRect& moved) const;
};
