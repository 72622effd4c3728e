#pragma once
// Car tracking: follows each car over successive plate readings, turns readings into car events
// ("Detected", "Updated", "Lost") and posts them to the event sink.

#include <QMutex>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "analyticsconfig.h"
#include "carmatching.h"
#include "platemodels.h"
#include "trackedcar.h"

class CEvent;
class CEventList;
class CSettora;
class IEventsSource;

// A fact of passing reported by a barrier sensor.
struct PassFact {
    int movement = 0;
    int checkPoint = 0;
};

class CMarquellAnalytics : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<uint64_t()>;

    // The store and the sink are not owned; either may be null. The clock (milliseconds since 1970)
    // and the folder of the plate-rules file (empty: the program's folder) are replaced by tests.
    CMarquellAnalytics(CSettora* store, IEventsSource* sink, bool noDatabaseWrite, Clock clock = {},
                       QString plateRulesFolder = {});
    ~CMarquellAnalytics() override;

    // Replaces the readings in the list by car events; posts the events that are due, with the JPEG
    // attached when a picture is due. The list stays the caller's.
    void getAnalyzedResults(CEventList* events, const char* jpeg, int jpegSize, int channel);
    int getFreePlacesCount(bool* noDatabaseWrite);
    // The number of cars the operator confirmed on the live page. Nothing is recounted from it: the
    // free places stay what the analytics keep.
    void setFreePlacesCount(int confirmedCars) { Q_UNUSED(confirmedCars); }
    void loadConfig(CSettora* store);
    void postEvent(CEvent* event, int unused = 0);

    int zoneDirection(int zoneKey) const;
    int directionByMotion(int channel, int dx, int dy) const;
    int trackedCarCount() const;

signals:
    void OnUpdateCarFromEvent();
    void signalUpdateMovementFromPhotoDectors(quint64 runtimeId, uint movement);

public slots:
    void slotOnTimerCheck();
    void slotOnPostEvent(CEvent* event);
    void slotOnUpdateCarFromEvent();

private:
    struct Picture {
        const char* data = nullptr;
        int size = 0;
    };

    std::unique_ptr<CEvent> analyzeReading(CEvent& reading, const Picture& picture, int channel, uint64_t now);
    CTrackedCar* findTrackedCar(const CTrackedCar& reading);
    std::unique_ptr<CEvent> detectNewCar(CTrackedCar& car, const Picture& picture, uint64_t now);
    std::unique_ptr<CEvent> updateTrackedCar(CTrackedCar& stored, CTrackedCar& reading, const QString& arrivedText,
                                             const Picture& picture, uint64_t now);
    void postWithPicture(CEvent& event, const Picture& picture);
    void storeNewCar(const CTrackedCar& car, uint64_t now);

    // The car's next event with the given state; the car keeps it as its last event.
    std::unique_ptr<CEvent> makeCarEvent(CTrackedCar& car, const QString& state = {});
    std::unique_ptr<CEvent> makeDetectedEvent(CTrackedCar& car, uint64_t now);
    std::unique_ptr<CEvent> UpdateCar(CTrackedCar& car, CTrackedCar& reading);
    void writeConfidences(CEvent& event, const CTrackedCar& car) const;

    void matchFactToCar(const PassFact& fact, uint64_t now);
    void checkLostCars(uint64_t now);
    void reportLost(CTrackedCar& car, uint64_t now);
    Kesto::analytics::MatchRules matchRulesFor(const CTrackedCar& stored, const CTrackedCar& reading) const;
    QString plateRulesFile() const;

    Clock m_clock;
    QString m_plateRulesFolder;
    CPlateModels m_plateModels;
    int m_freePlaces = 0;
    QMutex m_placesLock;
    // Guards the tracked cars and the learned plate models; taken before the other two locks.
    mutable QMutex m_mainLock;
    std::map<QString, CTrackedCar> m_trackedCars;
    QMutex m_queueLock;
    std::deque<PassFact> m_passFacts;
    IEventsSource* m_sink = nullptr;
    QTimer m_timer;
    uint64_t m_highestRuntimeId = 0;
    uint64_t m_lastLostCheckMs = 0;
    mutable QMutex m_configLock;
    // Changed only under the main and the configuration lock, so either one is enough to read it.
    CAnalyticsConfig m_config;
    bool m_noDatabaseWrite = false;
};
