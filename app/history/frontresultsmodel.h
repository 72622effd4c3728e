#pragma once
// The small table beside the live picture: the last cars of one channel, one column each (plate number
// above, owner below), newest first. A car seen again refreshes its column; a column whose car was not
// seen for the display time goes.

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "lprevent.h"

class CFrontResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Clock = std::function<uint64_t()>;
    static constexpr int kMaxCars = 4;
    static constexpr int kRows = 2;
    static constexpr int kExpiryCheckMs = 1000;

    // The clock gives milliseconds since 1970; the wall clock unless a test brings its own.
    explicit CFrontResultsModel(int displaySeconds, QObject* parent = nullptr, Clock clock = {});

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Any thread; takes ownership. Null is ignored.
    void addLprEvent(CLprEvent* event);
    // Drops the cars not seen for the display time; run by the expiry timer.
    void removeExpired();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using Cars = std::vector<std::unique_ptr<CLprEvent>>;

    Cars::iterator findCar(const CLprEvent& event);
    // Views learn of changes in the model's own thread, whichever thread made them.
    void announceAllChanged();

    const Clock m_clock;
    const uint64_t m_displayTimeMs;
    mutable std::mutex m_mutex;
    Cars m_cars;
    int m_timerId = -1;
};
