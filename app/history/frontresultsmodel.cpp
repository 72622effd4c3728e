#include "frontresultsmodel.h"

#include <QColor>
#include <QMetaObject>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>

#include "clock.h"

namespace {

const QColor kFreshBackground(212, 255, 200);
const QColor kAgeingBackground(212, 208, 200);
const QColor kForeground(0, 0, 0);

}  // namespace

CFrontResultsModel::CFrontResultsModel(int displaySeconds, QObject* parent, Clock clock)
    : QAbstractTableModel(parent),
      m_clock(clock ? std::move(clock) : Clock(&GetCurrentTimestampMs)),
      m_displayTimeMs(static_cast<uint64_t>(std::max(0, displaySeconds)) * 1000)
{
    m_timerId = startTimer(kExpiryCheckMs);
}

int CFrontResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRows; }

int CFrontResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kMaxCars; }

Qt::ItemFlags CFrontResultsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant CFrontResultsModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole)
        return kForeground;
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::BackgroundRole)
        return {};
    if (!index.isValid() || index.row() >= kRows)
        return {};
    std::lock_guard lock(m_mutex);
    if (index.column() >= static_cast<int>(m_cars.size()))
        return {};
    const CLprEvent& car = *m_cars[size_t(index.column())];
    if (role == Qt::BackgroundRole) {
        const uint64_t now = m_clock();
        const uint64_t age = now > car.frameTimestampMs ? now - car.frameTimestampMs : 0;
        return age < m_displayTimeMs / 2 ? kFreshBackground : kAgeingBackground;
    }
    return index.row() == 0 ? car.plateText : car.GetOwnerText();
}

CFrontResultsModel::Cars::iterator CFrontResultsModel::findCar(const CLprEvent& event)
{
    return std::find_if(m_cars.begin(), m_cars.end(), [&event](const std::unique_ptr<CLprEvent>& car) {
        return car->runtimeId == event.runtimeId || car->plateText == event.plateText;
    });
}

void CFrontResultsModel::addLprEvent(CLprEvent* event)
{
    std::unique_ptr<CLprEvent> owned(event);
    if (!owned)
        return;
    {
        std::lock_guard lock(m_mutex);
        owned->frameTimestampMs = m_clock();
        const auto known = findCar(*owned);
        if (known != m_cars.end()) {
            CLprEvent& car = **known;
            car.referenceId = owned->referenceId;
            car.frameTimestampMs = owned->frameTimestampMs;
            car.plateText = owned->plateText;
            car.owner = owned->owner;
        } else {
            if (m_cars.size() >= size_t(kMaxCars))
                m_cars.pop_back();
            m_cars.insert(m_cars.begin(), std::move(owned));
        }
    }
    announceAllChanged();
}

void CFrontResultsModel::removeExpired()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_cars.empty())
            return;
        const uint64_t now = m_clock();
        std::erase_if(m_cars, [this, now](const std::unique_ptr<CLprEvent>& car) {
            return now >= car->frameTimestampMs && now - car->frameTimestampMs >= m_displayTimeMs;
        });
    }
    announceAllChanged();
}

void CFrontResultsModel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId)
        removeExpired();
    else
        QAbstractTableModel::timerEvent(event);
}

void CFrontResultsModel::announceAllChanged()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &CFrontResultsModel::announceAllChanged, Qt::QueuedConnection);
        return;
    }
    emit dataChanged(index(0, 0), index(kRows - 1, kMaxCars - 1));
}
