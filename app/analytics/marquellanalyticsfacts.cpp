// Facts of passing from barrier sensors, matched to the car last seen at that check point.

#include "event.h"
#include "log.h"
#include "marquellanalytics.h"
#include "movementtypes.h"

using namespace Kesto::analytics;
using Kesto::log::kAnalytics;

namespace {

// Longest wait for the queue lock in slotOnPostEvent; after it the fact is dropped.
constexpr int kQueueLockWaitMs = 100;
// Only the first barrier's sensors are matched to cars.
constexpr int kMatchedCheckPoint = 1;

// A car of undefined movement accepts any fact, a TryIN car only IN and a TryOUT car only OUT; a
// car already IN or OUT accepts none.
bool acceptsFact(int carMovement, int factMovement)
{
    return carMovement == kMovementUndefined || (carMovement == kMovementTryIn && factMovement == kMovementIn) ||
           (carMovement == kMovementTryOut && factMovement == kMovementOut);
}

}  // namespace

// A fact is kept only with photo elements in use, class FactPass, type DirectionDetection and a
// known movement at KPP 1 or 2. The config lock is released before the queue lock is taken, and
// the signal hands the queue to slotOnUpdateCarFromEvent.
void CMarquellAnalytics::slotOnPostEvent(CEvent* event)
{
    if (!event)
        return;
    {
        QMutexLocker lock(&m_configLock);
        if (!m_config.photoElementsInUse)
            return;
    }
    if (event->GetClass() != QLatin1String("FactPass") || event->GetType() != QLatin1String("DirectionDetection") ||
        !event->KeyExists("MovementType"))
        return;
    const QString movementText = event->GetValue("MovementType");
    const int movement = movementTypeValue(movementText);
    const int checkPoint = event->GetValue("KPP").toInt();
    // An unknown movement text maps to 0 and a non-numeric KPP to 0, so both are dropped here.
    if (movement == kMovementUndefined || (checkPoint != 1 && checkPoint != 2))
        return;
    const QString message =
        QStringLiteral("CMA Received a fact of passing with movement = %1 on KPP %2 ").arg(movementText).arg(checkPoint);
    Log(kAnalytics, "%s", qUtf8Printable(message));
    // On timeout the fact is lost and no signal is sent.
    if (!m_queueLock.tryLock(kQueueLockWaitMs)) {
        Log(kAnalytics, "CMA Failed to lock queueMutex_ !!!\n");
        return;
    }
    m_passFacts.push_back({movement, checkPoint});
    m_queueLock.unlock();
    emit OnUpdateCarFromEvent();
}

// The main lock is taken before the queue lock, as the header orders; the whole queue is drained,
// and facts of KPP 2 are popped unmatched.
void CMarquellAnalytics::slotOnUpdateCarFromEvent()
{
    QMutexLocker mainLock(&m_mainLock);
    QMutexLocker queueLock(&m_queueLock);
    const uint64_t now = m_clock();
    while (!m_passFacts.empty()) {
        const PassFact fact = m_passFacts.front();
        Log(kAnalytics, "CMA UpdateCarFromEvent kpp %d, movement %d, queue size %zu, tracked size %zu", fact.checkPoint,
            fact.movement, m_passFacts.size(), m_trackedCars.size());
        if (fact.checkPoint == kMatchedCheckPoint)
            matchFactToCar(fact, now);
        m_passFacts.pop_front();
    }
}

// A negative TTL counts as 0. Cars are walked in key order, and the first one inside the window
// with an accepting movement ends the search. Example: a TTL of 5 gives 5000 ms, so a car last
// seen at 10000 is in the window up to now 14999 but not at 15000.
void CMarquellAnalytics::matchFactToCar(const PassFact& fact, uint64_t now)
{
    const uint64_t windowMs = static_cast<uint64_t>(std::max(0, m_config.ttlBeforeCarDetectedSeconds)) * 1000;
    bool considered = false;
    uint64_t latestSeenMs = 0;
    for (const auto& [key, car] : m_trackedCars) {
        Log(kAnalytics, "CMA UpdateCarFromEvent %llu:%s:%d %u:%u", static_cast<unsigned long long>(car.runtimeId),
            qUtf8Printable(car.text), car.checkPoint, static_cast<unsigned>(m_highestRuntimeId & 0xFFFFFFFFu),
            static_cast<unsigned>(m_highestRuntimeId >> 32));
        // Each car checked must be later than the last car checked before it, which in key order
        // need not be the latest car overall.
        if (car.checkPoint != fact.checkPoint || (considered && car.lastSeenMs <= latestSeenMs))
            continue;
        considered = true;
        latestSeenMs = car.lastSeenMs;
        if (car.lastSeenMs + windowMs > now && acceptsFact(car.movementType, fact.movement)) {
            Log(kAnalytics, "CMA UpdateCarFromEvent car %s MUST BE SET to %d", qUtf8Printable(car.text), fact.movement);
            return;
        }
    }
}
