#pragma once
// The history table: one row per recognised car (the model's own copy of its record), newest first
// unless the user sorts by another column. Rows change only in the thread the model lives in; other
// threads may read through the locked operations.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "lprevent.h"

class CHistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        kColumnTime,
        kColumnChannel,
        kColumnZone,
        kColumnNumber,
        kColumnPhoto,
        kColumnCheckPoint,
        kColumnDirection,
        kColumnDuration,
        kColumnEntry,
        kColumnTechnical,
        kColumnDescription,
        kColumnCount
    };
    // The history keeps the last cars only.
    static constexpr int kMaxRows = 100;

    explicit CHistoryTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only the plate text (column 3) can be edited; other cells are left alone.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Removes the rows from `row` on, as far as they exist; the views keep their selection.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Columns 4, 7 and 9 cannot be sorted: the call changes nothing then. A sort is announced as a
    // layout change, so selections and current cells stay on their cars.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The photo, duration and technical columns have no order of their own.
    static bool isUnsortableColumn(int column);

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Stores a copy at its sorted place and announces it; the row it took.
    int insertEvent(const CLprEvent& event);
    // Removes the car seen first, wherever the sort put it; the row it had, or -1 when there are no rows.
    int removeOldestRow();
    // The first row of the event's car (by runtime id), or -1. A found row gives the event its stored
    // time, so a row keeps the time of the car's first reading.
    int findEvent(CLprEvent& event) const;
    // Takes a later reading of the car in `row`: texts, movement, pass data, and the plate picture when
    // the reading has one. The time, frame picture, screenshot path and rectangle stay as stored. Only
    // the cells that changed are announced. True when the row's details (below) changed with them.
    bool updateEvent(const CLprEvent& event, int row);
    // The row's screenshot (JPEG bytes when it was saved) and its description lines.
    void rowDetails(int row, QByteArray* picture, QString* text) const;
    // Whether the details show what this column shows.
    static bool isInDetails(int column);
    void updateMovement(quint64 runtimeId, int movement);
    // A number entered into the car-number database: every row with that text takes its owner.
    void updateNumber(const QString& number, const QString& owner, qint64 etalonId);

    static QColor zoneColour(int channel, int zone);
    static QColor movementColour(int movementType);
    static QColor stayColour(int movementType);
    static QColor passActionColour(int passAction);

private:
    using Rows = std::vector<std::unique_ptr<CLprEvent>>;

    int insertPosition(const CLprEvent& event) const;
    void reorderRows(int column, Qt::SortOrder order);
    QVariant displayText(CLprEvent& event, int column) const;
    // Each cell's text (or picture bytes) and colour, in column order.
    std::vector<QVariant> cellLooks(CLprEvent& event) const;
    static void takeReading(CLprEvent& stored, const CLprEvent& event);
    QVariant background(const CLprEvent& event, int column) const;
    QString columnTitle(int column) const;
    void announceRowChanged(int row);

    mutable std::mutex m_mutex;
    Rows m_rows;
    int m_sortColumn = kColumnTime;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    bool m_timeDescending = true;
};
