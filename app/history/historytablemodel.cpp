/*
 * Keeps the history table's rows as owned copies of car records in a vector guarded by one mutex,
 * and serves them to Qt views as text, alignment, translucent background colours and, for the time
 * column, raw milliseconds. Rows enter through insertEvent at the place the current sort gives
 * them, leave through removeRows and removeOldestRow, and change through updateEvent,
 * updateMovement, updateNumber and setData. Sorting reorders the vector and remaps persistent
 * indexes, so selections follow their cars. Every begin/end call and signal is made outside the
 * lock, since views answering them call rowCount and data, which take the same non-recursive
 * mutex.
 */
#include "historytablemodel.h"

#include <QDateTime>
#include <algorithm>
#include <unordered_map>

#include "clock.h"
#include "log.h"

namespace {

// Alpha out of 255, so every background colour here is drawn at about a quarter opacity over the
// view's own background.
constexpr int kBackgroundAlpha = 64;
// Zones per channel in the colour table of zoneColour.
constexpr int kZoneColumns = 4;
// Qt date format: four-digit year, month and day joined by dots, then a 24-hour time with seconds.
constexpr const char* kDetailsTimeFormat = "yyyy.MM.dd HH:mm:ss";
const Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment kPhotoAlignment = Qt::AlignJustify | Qt::AlignVCenter;

QColor translucent(int red, int green, int blue) { return QColor(red, green, blue, kBackgroundAlpha); }

// Negative for a < b, as the column's comparator sees them.
int compareByColumn(const CLprEvent& a, const CLprEvent& b, int column)
{
    // Built on operator< alone, so it works for numbers and enums alike and gives -1, 0 or 1.
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case CHistoryTableModel::kColumnTime: return order(a.frameTimestampMs, b.frameTimestampMs);
    case CHistoryTableModel::kColumnChannel: return order(a.channelIndex, b.channelIndex);
    case CHistoryTableModel::kColumnZone: return order(a.zoneIndex, b.zoneIndex);
    case CHistoryTableModel::kColumnNumber: return QString::compare(a.plateText, b.plateText, Qt::CaseInsensitive);
    // Enum values are compared as unsigned, so a negative value would sort after every
    // non-negative one.
    case CHistoryTableModel::kColumnCheckPoint: return order(unsigned(a.checkPoint), unsigned(b.checkPoint));
    case CHistoryTableModel::kColumnDirection: return order(unsigned(a.movementType), unsigned(b.movementType));
    case CHistoryTableModel::kColumnEntry: return order(unsigned(a.passAction), unsigned(b.passAction));
    case CHistoryTableModel::kColumnDescription: return QString::compare(a.owner, b.owner, Qt::CaseInsensitive);
    // Unsortable columns compare equal; std::sort is not stable, so such rows may come out in any
    // order.
    default: return 0;
    }
}

auto comparator(int column, Qt::SortOrder order)
{
    // Descending uses result > 0 rather than negating the ascending test, which keeps the
    // predicate strict: two equal keys give false both ways, as std::sort requires.
    return [column, order](const std::unique_ptr<CLprEvent>& a, const std::unique_ptr<CLprEvent>& b) {
        const int result = compareByColumn(*a, *b, column);
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    };
}

// Text for the details pane; a value outside the known movements reads as "Unknown movement".
QString detailsMovementText(int movementType)
{
    switch (movementType) {
    case CLprEvent::kMovementUnknown: return CHistoryTableModel::tr("Unidentified");
    case CLprEvent::kMovementEnter: return CHistoryTableModel::tr("Enter");
    case CLprEvent::kMovementExit: return CHistoryTableModel::tr("Exit");
    case CLprEvent::kMovementAttemptEnter: return CHistoryTableModel::tr("Attempt to enter");
    case CLprEvent::kMovementAttemptExit: return CHistoryTableModel::tr("Attempt to exit");
    case CLprEvent::kMovementRepeatedEnter: return CHistoryTableModel::tr("Repeated entry");
    default: return CHistoryTableModel::tr("Unknown movement");
    }
}

// Text for the details pane; a value outside the known actions reads as "Unknown action".
QString detailsPassActionText(int passAction)
{
    switch (passAction) {
    case CLprEvent::kPassNotConfigured: return CHistoryTableModel::tr("Not configured");
    case CLprEvent::kPassAllowed: return CHistoryTableModel::tr("Allowed");
    case CLprEvent::kPassDenied: return CHistoryTableModel::tr("Denied");
    case CLprEvent::kPassViolater: return CHistoryTableModel::tr("Violater");
    default: return CHistoryTableModel::tr("Unknown action");
    }
}

}  // namespace

CHistoryTableModel::CHistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int CHistoryTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: an item never has child rows.
    if (parent.isValid())
        return 0;
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_rows.size());
}

int CHistoryTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

Qt::ItemFlags CHistoryTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant CHistoryTableModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    // The upper row bound is checked only under the lock, since the row count may change between
    // these checks.
    if (row < 0 || column < 0 || column >= kColumnCount || index.parent().isValid())
        return {};
    std::lock_guard lock(m_mutex);
    if (row >= static_cast<int>(m_rows.size()))
        return {};
    // The reference is used only while the lock is held; a removal elsewhere could free the
    // record.
    CLprEvent& event = *m_rows[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return displayText(event, column);
    case Qt::TextAlignmentRole: return int(column == kColumnPhoto ? kPhotoAlignment : kCentred);
    case Qt::BackgroundRole: return background(event, column);
    // The time column gives its raw milliseconds here rather than the formatted text; other
    // columns give nothing.
    case Qt::UserRole:
        if (column == kColumnTime)
            return QVariant::fromValue<quint64>(event.frameTimestampMs);
        return {};
    default: return {};
    }
}

// The event is non-const only because the photo column takes the record's own lock.
QVariant CHistoryTableModel::displayText(CLprEvent& event, int column) const
{
    switch (column) {
    case kColumnTime: return QString::fromStdString(ConvertTimestampMsToStringS(event.frameTimestampMs));
    // Indexes are stored from zero and shown from one: channel 0 shows as 1.
    case kColumnChannel: return event.channelIndex + 1;
    case kColumnZone: return event.zoneIndex + 1;
    case kColumnNumber: return event.plateText;
    case kColumnPhoto: {
        // The plate picture is copied under the record's own lock, the same lock takeReading holds
        // while it replaces the bytes.
        event.Lock();
        const QByteArray plate = event.plateBmp;
        event.Unlock();
        return plate;
    }
    case kColumnCheckPoint: return event.GetCheckPointText();
    case kColumnDirection: return event.GetMovementText();
    case kColumnDuration: return event.GetStayText();
    case kColumnEntry: return event.GetPassActionText();
    case kColumnTechnical: return event.GetRecognitionInfoText();
    case kColumnDescription: return event.GetOwnerText();
    default: return {};
    }
}

QVariant CHistoryTableModel::background(const CLprEvent& event, int column) const
{
    switch (column) {
    case kColumnZone: {
        // An invalid colour becomes an empty value, so the view keeps its default background.
        const QColor colour = zoneColour(event.channelIndex, event.zoneIndex);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case kColumnDirection: return movementColour(event.movementType);
    case kColumnDuration: return stayColour(event.movementType);
    case kColumnEntry: return passActionColour(event.passAction);
    // A record with no database reference gets a red tint in the description cell.
    case kColumnDescription: return event.referenceId == 0 ? QVariant(translucent(255, 0, 0)) : QVariant();
    default: return {};
    }
}

QColor CHistoryTableModel::zoneColour(int channel, int zone)
{
    static const QColor kColours[2][kZoneColumns] = {
        {translucent(255, 0, 0), translucent(0, 255, 0), translucent(0, 0, 255), translucent(255, 255, 0)},
        {translucent(165, 42, 42), translucent(0, 255, 255), translucent(255, 0, 255), translucent(255, 165, 0)}};
    // Events carry the two channels and four zones of the form; anything else shows no colour.
    if (channel < 0 || channel > 1 || zone < 0 || zone >= kZoneColumns)
        return {};
    // For example channel 1, zone 2 gives translucent magenta (255, 0, 255).
    return kColours[channel][zone];
}

QColor CHistoryTableModel::movementColour(int movementType)
{
    switch (movementType) {
    case CLprEvent::kMovementUnknown: return translucent(255, 0, 0);
    case CLprEvent::kMovementEnter:
    case CLprEvent::kMovementAttemptEnter:
    // Every kind of entry, attempted or repeated, shares the blue tint.
    case CLprEvent::kMovementRepeatedEnter: return translucent(0, 176, 240);
    case CLprEvent::kMovementExit:
    case CLprEvent::kMovementAttemptExit: return translucent(255, 192, 0);
    default: return translucent(255, 255, 255);
    }
}

QColor CHistoryTableModel::stayColour(int movementType)
{
    switch (movementType) {
    case CLprEvent::kMovementEnter:
    case CLprEvent::kMovementRepeatedEnter: return translucent(112, 48, 160);
    case CLprEvent::kMovementExit: return translucent(146, 208, 80);
    // Exits that were only attempted, unknown movements and any other value all get red.
    default: return translucent(255, 0, 0);
    }
}

QColor CHistoryTableModel::passActionColour(int passAction)
{
    switch (passAction) {
    case CLprEvent::kPassNotConfigured: return translucent(255, 128, 64);
    case CLprEvent::kPassAllowed: return translucent(146, 208, 80);
    case CLprEvent::kPassDenied: return translucent(226, 107, 10);
    case CLprEvent::kPassViolater: return translucent(255, 0, 0);
    default: return translucent(255, 255, 255);
    }
}

bool CHistoryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Other roles, other columns and negative rows change nothing, and the call still returns
    // true.
    if (role != Qt::EditRole || index.column() != kColumnNumber || index.row() < 0)
        return true;
    {
        std::lock_guard lock(m_mutex);
        if (index.row() >= static_cast<int>(m_rows.size()))
            return true;
        m_rows[size_t(index.row())]->plateText = value.toString();
    }
    submit();
    // Only the edited cell is announced, after the lock is released.
    emit dataChanged(index, index);
    return true;
}

QString CHistoryTableModel::columnTitle(int column) const
{
    switch (column) {
    case kColumnTime: return tr("Date/Time");
    case kColumnChannel: return tr("Channel");
    case kColumnZone: return tr("Zone");
    case kColumnNumber: return tr("Number");
    case kColumnPhoto: return tr("Photo");
    case kColumnCheckPoint: return tr("Check Point");
    case kColumnDirection: return tr("Direction");
    case kColumnDuration: return tr("Duration");
    case kColumnEntry: return tr("Entry");
    case kColumnTechnical: return tr("Technical Data");
    case kColumnDescription: return tr("Description");
    default: return {};
    }
}

QVariant CHistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // In-range sections of both orientations are centred; only horizontal display text comes from
    // columnTitle.
    if (section >= 0 && section < kColumnCount) {
        if (role == Qt::TextAlignmentRole)
            return int(kCentred);
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return columnTitle(section);
    }
    // Vertical display text, out-of-range sections and other roles go to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool CHistoryTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Invalid arguments remove nothing and still report true.
    if (parent.isValid() || row < 0 || count <= 0)
        return true;
    // rowCount takes the mutex itself, so it is called before locking here.
    const int rows = rowCount();
    if (row >= rows)
        return true;
    // The range is clamped to the rows that exist: row 98, count 5, with 100 rows gives last 99,
    // removing rows 98 and 99.
    const int last = std::min(row + count, rows) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    // The moved-out records are destroyed when this function returns, after endRemoveRows has told
    // the views they are gone.
    Rows removed;
    {
        std::lock_guard lock(m_mutex);
        const auto first = m_rows.begin() + row;
        const auto end = m_rows.begin() + last + 1;
        removed.insert(removed.end(), std::make_move_iterator(first), std::make_move_iterator(end));
        m_rows.erase(first, end);
    }
    endRemoveRows();
    return true;
}

bool CHistoryTableModel::isUnsortableColumn(int column)
{
    return column == kColumnPhoto || column == kColumnDuration || column == kColumnTechnical;
}

void CHistoryTableModel::reorderRows(int column, Qt::SortOrder order)
{
    // The persistent indexes are captured before the sort so they can be moved to their cars' new
    // rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> newRows;
    {
        std::lock_guard lock(m_mutex);
        std::vector<const CLprEvent*> cars;
        // The records themselves do not move when the vector of pointers is sorted, so each
        // address still identifies its car afterwards.
        for (const QModelIndex& index : before)
            cars.push_back(m_rows[size_t(index.row())].get());
        std::sort(m_rows.begin(), m_rows.end(), comparator(column, order));
        // Maps each record's address to its row after the sort.
        std::unordered_map<const CLprEvent*, int> rowOf;
        for (size_t row = 0; row < m_rows.size(); ++row)
            rowOf.emplace(m_rows[row].get(), static_cast<int>(row));
        for (const CLprEvent* car : cars)
            newRows.push_back(rowOf.at(car));
    }
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(newRows[size_t(i)], before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CHistoryTableModel::sort(int column, Qt::SortOrder order)
{
    // Repeating the current sort, an out-of-range column or an unsortable one leaves the order and
    // the stored sort untouched.
    if ((column == m_sortColumn && order == m_sortOrder) || column < 0 || column >= kColumnCount ||
        isUnsortableColumn(column))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    const bool newestFirst = column == kColumnTime && order == Qt::DescendingOrder;
    // Rows arrive newest first: while nothing else reordered them they need no sort back.
    if (newestFirst && m_timeDescending)
        return;
    // Any other order clears the flag, so a later return to newest first really sorts: by number,
    // then by time descending, reorders twice.
    m_timeDescending = newestFirst;
    reorderRows(column, order);
}

int CHistoryTableModel::insertPosition(const CLprEvent& event) const
{
    // In time order a new car is placed without comparing times: at the top when descending, at
    // the bottom when ascending.
    if (m_rows.empty() || (m_sortColumn == kColumnTime && m_sortOrder == Qt::DescendingOrder))
        return 0;
    if (m_sortColumn == kColumnTime)
        return static_cast<int>(m_rows.size());
    // Among equal keys a new row goes after the others when ascending and before them when descending.
    const auto place = m_sortOrder == Qt::AscendingOrder
        ? std::upper_bound(m_rows.begin(), m_rows.end(), event,
                           [this](const CLprEvent& key, const std::unique_ptr<CLprEvent>& row) {
                               // upper_bound passes the key first. Ascending rows A, B, B, C with
                               // a new B give position 3.
                               return compareByColumn(key, *row, m_sortColumn) < 0;
                           })
        : std::lower_bound(m_rows.begin(), m_rows.end(), event,
                           [this](const std::unique_ptr<CLprEvent>& row, const CLprEvent& key) {
                               // lower_bound passes the row first. Descending rows C, B, B, A with
                               // a new B give position 1, the first row not above the key.
                               return compareByColumn(*row, key, m_sortColumn) > 0;
                           });
    return static_cast<int>(place - m_rows.begin());
}

int CHistoryTableModel::insertEvent(const CLprEvent& event)
{
    // The copy is made before locking so the lock is held only for the search and the insert.
    auto copy = std::make_unique<CLprEvent>(event);
    int row = 0;
    {
        std::lock_guard lock(m_mutex);
        // The position is found and the row inserted under two separate locks, with
        // beginInsertRows between them; this holds only while rows change in this thread alone.
        row = insertPosition(*copy);
    }
    beginInsertRows(QModelIndex(), row, row);
    {
        std::lock_guard lock(m_mutex);
        m_rows.insert(m_rows.begin() + row, std::move(copy));
    }
    endInsertRows();
    return row;
}

int CHistoryTableModel::removeOldestRow()
{
    int oldest = -1;
    {
        std::lock_guard lock(m_mutex);
        // Among equal times the lowest row arrived first (new rows go on top in the default order).
        for (int row = static_cast<int>(m_rows.size()) - 1; row >= 0; --row) {
            // The scan runs bottom up with a strict test, so a tie keeps the lower row: times 5,
            // 3, 3 in rows 0 to 2 give row 2.
            if (oldest < 0 || m_rows[size_t(row)]->frameTimestampMs < m_rows[size_t(oldest)]->frameTimestampMs)
                oldest = row;
        }
    }
    // removeRows takes the lock itself, so it is called after the scan's lock is released.
    if (oldest >= 0)
        removeRows(oldest, 1);
    return oldest;
}

int CHistoryTableModel::findEvent(CLprEvent& event) const
{
    std::lock_guard lock(m_mutex);
    // A linear search; only the first row with the runtime id is found.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&event](const std::unique_ptr<CLprEvent>& row) {
        return row->runtimeId == event.runtimeId;
    });
    if (found == m_rows.end())
        return -1;
    // The caller's record takes the stored time, so the const method still changes its argument.
    event.frameTimestampMs = (*found)->frameTimestampMs;
    return static_cast<int>(found - m_rows.begin());
}

bool CHistoryTableModel::updateEvent(const CLprEvent& event, int row)
{
    std::vector<int> changed;
    {
        std::lock_guard lock(m_mutex);
        if (row < 0 || row >= static_cast<int>(m_rows.size()))
            return false;
        CLprEvent& stored = *m_rows[size_t(row)];
        Log(Kesto::log::kLifeCycle, "Results Update: row: %d, old number: %s, new number: %s", row,
            qUtf8Printable(stored.plateText), qUtf8Printable(event.plateText));
        // Each cell's look is compared as a pair of text and colour; for the photo column the text
        // is the plate picture's bytes.
        const std::vector<QVariant> before = cellLooks(stored);
        takeReading(stored, event);
        const std::vector<QVariant> after = cellLooks(stored);
        for (int column = 0; column < kColumnCount; ++column) {
            if (before[size_t(column)] != after[size_t(column)])
                changed.push_back(column);
        }
    }
    // Only the cells that look different are announced: a later reading usually changes two of them, and
    // each announced cell is drawn again.
    for (int column : changed)
        emit dataChanged(index(row, column), index(row, column));
    // True when any changed column is one the details pane shows.
    return std::any_of(changed.begin(), changed.end(), isInDetails);
}

// A later reading keeps the time and the screenshot, so the details change only with these cells.
bool CHistoryTableModel::isInDetails(int column)
{
    // Time, photo, duration and technical data are absent: the details show none of them, or show
    // the stored time and screenshot.
    switch (column) {
    case kColumnChannel:
    case kColumnZone:
    case kColumnNumber:
    case kColumnCheckPoint:
    case kColumnDirection:
    case kColumnEntry:
    case kColumnDescription: return true;
    default: return false;
    }
}

void CHistoryTableModel::takeReading(CLprEvent& stored, const CLprEvent& event)
{
    // An empty plate picture, a zero processing time, a zero reference and a zero matching passage
    // keep the stored values, so a reading that lacks them erases nothing.
    if (!event.plateBmp.isEmpty()) {
        stored.Lock();
        stored.plateBmp = event.plateBmp;
        stored.Unlock();
    }
    stored.channelIndex = event.channelIndex;
    stored.zoneIndex = event.zoneIndex;
    stored.plateText = event.plateText;
    if (event.processingTimeMs != 0)
        stored.processingTimeMs = event.processingTimeMs;
    stored.plateConfidence = event.plateConfidence;
    stored.movementType = event.movementType;
    stored.passMode = event.passMode;
    stored.passAction = event.passAction;
    stored.passIntervalStart = event.passIntervalStart;
    stored.passIntervalEnd = event.passIntervalEnd;
    stored.checkPoint = event.checkPoint;
    stored.lastMovementDetector = event.lastMovementDetector;
    stored.plateCountry = event.plateCountry;
    stored.recognitionCounter = event.recognitionCounter;
    if (event.referenceId != 0) {
        stored.referenceId = event.referenceId;
        stored.owner = event.owner;
    }
    if (event.matchingPassageMs != 0)
        stored.matchingPassageMs = event.matchingPassageMs;
}

std::vector<QVariant> CHistoryTableModel::cellLooks(CLprEvent& event) const
{
    std::vector<QVariant> looks;
    for (int column = 0; column < kColumnCount; ++column)
        looks.push_back(QVariantList{displayText(event, column), background(event, column)});
    return looks;
}

void CHistoryTableModel::announceRowChanged(int row)
{
    // Announces every cell of the row.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void CHistoryTableModel::rowDetails(int row, QByteArray* picture, QString* text) const
{
    // The text is cleared even when the row does not exist; the picture bytes are appended to
    // whatever the array already holds.
    if (text)
        text->clear();
    std::lock_guard lock(m_mutex);
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    CLprEvent& event = *m_rows[size_t(row)];
    if (picture) {
        event.Lock();
        picture->append(event.frameRgb);
        event.Unlock();
    }
    if (!text)
        return;
    // Milliseconds since the epoch, shown in local time; check point 0 is shown as "Undefined".
    const QString time =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(event.frameTimestampMs)).toString(kDetailsTimeFormat);
    *text = tr("Time:\t\t%1\n").arg(time) + tr("Channel\t\t%1\n").arg(event.channelIndex + 1) +
            tr("Zone\t\t%1\n").arg(event.zoneIndex + 1) + tr("Number\t\t%1\n").arg(event.plateText) +
            tr("Check Point\t%1\n").arg(event.checkPoint == 0 ? tr("Undefined") : QString::number(event.checkPoint)) +
            tr("Direction\t%1\n").arg(detailsMovementText(event.movementType)) +
            tr("Entry\t%1\n").arg(detailsPassActionText(event.passAction)) +
            tr("Description\t%1\n").arg(event.referenceId != 0 ? event.owner : tr("not in a database"));
}

void CHistoryTableModel::updateMovement(quint64 runtimeId, int movement)
{
    int row = -1;
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i]->runtimeId != runtimeId)
                continue;
            // The old movement is kept before it is replaced; only the first row with the runtime
            // id changes.
            m_rows[i]->previousMovementType = m_rows[i]->movementType;
            m_rows[i]->movementType = movement;
            row = static_cast<int>(i);
            break;
        }
    }
    if (row >= 0)
        emit dataChanged(index(row, kColumnDirection), index(row, kColumnDirection));
}

void CHistoryTableModel::updateNumber(const QString& number, const QString& owner, qint64 etalonId)
{
    // An empty number would otherwise match every row without plate text.
    if (number.isEmpty())
        return;
    std::vector<int> changed;
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            CLprEvent& event = *m_rows[i];
            // The match is exact and case-sensitive; every matching row takes the owner and the
            // allowed action.
            if (event.plateText != number)
                continue;
            event.referenceId = etalonId;
            event.owner = owner;
            event.passAction = CLprEvent::kPassAllowed;
            changed.push_back(static_cast<int>(i));
        }
    }
    // Each changed row is announced whole, after the lock is released.
    for (int row : changed)
        announceRowChanged(row);
}
