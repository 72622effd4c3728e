/*
 * Shows one table in history, database editor or report mode, with column widths kept in the
 * configuration. In history mode the view owns the model and the worker that fills it. The
 * worker's signals arrive queued in the GUI thread, where they select the new car's row and show
 * the current row's screenshot and description. The photo column's delegate shares its picture
 * cache with the worker. All rows share one height, which grows as pictures arrive and is
 * recomputed when the column width or font changes.
 */
#include "resultview.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <algorithm>

#include "dlgchangepassword.h"
#include "historytablemodel.h"
#include "labeldelegate.h"
#include "log.h"
#include "mediasourcedescriptor.h"
#include "screenshotdrawer.h"
#include "settora.h"
#include "ui_resultview.h"

using namespace Kesto::log;

namespace {

// Widths of the database and report tables until the user saves their own.
const QList<int> kDatabaseColumnWidths = {0, 124, 63, 72, 120, 120, 120, 141, 141, 50};
const QList<int> kReportColumnWidths = {102, 69, 62, 61, 100, 137, 174, 195, 50, 0, 0, 0, 0, 0};
// Free space above and below a line of text in a history row.
constexpr int kRowTextPadding = 3;

// Built on each call rather than stored, so the text follows whichever translation is loaded at
// the time.
QString noDescriptionText() { return CResultView::tr("Description is not available."); }

}  // namespace

// In database mode, editing starts allowed only when protection is off or no password is set.
// Column widths are applied after setUpHistory because they need the model's column count. The
// photo column is set up only when the model has that column.
CResultView::CResultView(CSettora* configuration, const ResultViewSettings& settings, int mode, QLineEdit* searchEdit,
                         const HistoryOptions& options, QWidget* parent)
    : QTableView(parent),
      m_form(std::make_unique<Ui::CResultView>()),
      m_configuration(configuration),
      m_settings(settings),
      m_mode(mode),
      m_searchEdit(searchEdit)
{
    m_form->setupUi(this);
    if (m_mode == kModeHistory)
        setUpHistory(options);
    if (m_mode == kModeDatabase) {
        allowEditing(!m_settings.databaseEditProtection || m_settings.databaseEditPassword.isEmpty());
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    setSortingEnabled(true);
    applyColumnWidths();
    setUpCornerButton();
    if (model() && model()->columnCount() > CHistoryTableModel::kColumnPhoto)
        setUpPhotoColumn();
}

// The worker goes first because it uses the model and its destructor waits for its thread. The
// model is then detached, so the base class never refers to it once the member that owns it is
// destroyed.
CResultView::~CResultView()
{
    m_worker.reset();
    setModel(nullptr);
}

void CResultView::setUpHistory(const HistoryOptions& options)
{
    setAlternatingRowColors(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    m_model = std::make_unique<CHistoryTableModel>();
    setModel(m_model.get());
    QFont bold = horizontalHeader()->font();
    bold.setWeight(QFont::Bold);
    horizontalHeader()->setFont(bold);
    // These two signals bracket a layout change. The current car is held by a persistent index,
    // and afterwards its new row is given back to the worker.
    connect(m_model.get(), &QAbstractItemModel::layoutAboutToBeChanged, this, &CResultView::rememberCurrentCar);
    connect(m_model.get(), &QAbstractItemModel::layoutChanged, this, &CResultView::followCurrentCar);
    horizontalHeader()->setSortIndicator(CHistoryTableModel::kColumnTime, Qt::DescendingOrder);
    connectHeaderOrder(true);
    // Created after the model, which it needs and which must outlive it.
    m_worker = std::make_unique<CHistoryWorker>(m_model.get(), options);
    connect(this, &QAbstractItemView::clicked, this, &CResultView::slotTableIndexClicked);
    connect(m_worker.get(), &CHistoryWorker::signalUpdateScreenShot, this, &CResultView::slotUpdateScreenshotAndData,
            Qt::QueuedConnection);
    connect(m_worker.get(), &CHistoryWorker::signalSetCurrent, this, &CResultView::slotSetCurrent,
            Qt::QueuedConnection);
}

void CResultView::setUpPhotoColumn()
{
    m_photoDelegate = new CLabelDelegate(this);
    setItemDelegateForColumn(CHistoryTableModel::kColumnPhoto, m_photoDelegate);
    // The worker fits new pictures into the same cache the delegate draws from, so painting finds
    // them already fitted.
    if (m_worker)
        m_worker->setPlatePictures(m_photoDelegate->pictures());
    // Rows share one height, set from the pictures as they arrive: measuring every row's contents on each
    // change would cost the GUI thread more with every car.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            growRowHeightFor(row);
    });
    // A width change can make pictures shorter as well as taller, so every row is measured again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == CHistoryTableModel::kColumnPhoto)
            fitRowHeight();
    });
    fitRowHeight();
}

void CResultView::connectHeaderOrder(bool on)
{
    if (on)
        connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &CResultView::slotHeaderOrderChanged);
    else
        disconnect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &CResultView::slotHeaderOrderChanged);
}

void CResultView::setUpCornerButton()
{
    m_cornerButton = new QPushButton(this);
    m_cornerButton->setToolTip(tr("Press here to save columns widths"));
    setCornerWidget(m_cornerButton);
    connect(m_cornerButton, &QPushButton::clicked, this, &CResultView::slotSaveColumnsWidths);
}

QString CResultView::columnsKey() const
{
    switch (m_mode) {
    case kModeHistory: return QStringLiteral("HistoryColumns");
    case kModeDatabase: return QStringLiteral("EditorColumns");
    default: return QStringLiteral("ReportColumns");
    }
}

void CResultView::applyColumnWidths()
{
    const int columns = model() ? model()->columnCount() : 0;
    QString text;
    if (m_configuration)
        m_configuration->GetValue(columnsKey(), &text, QString());
    QList<int> widths;
    // A saved value such as "0;124;63" overrides the defaults. A part that is not a number reads
    // as 0 and hides its column. History mode has no default widths.
    if (!text.isEmpty()) {
        for (const QString& part : text.split(u';'))
            widths << static_cast<int>(part.toUInt());
    } else if (m_mode == kModeDatabase) {
        widths = kDatabaseColumnWidths;
    } else if (m_mode == kModeReport) {
        widths = kReportColumnWidths;
    }
    // The header keeps a section at least at its minimum size: a width of 0 hides the column instead.
    for (int column = 0; column < std::min(columns, int(widths.size())); ++column) {
        // Widths beyond the column count are ignored, and columns beyond the list keep their
        // current width.
        setColumnHidden(column, widths[column] == 0);
        if (widths[column] != 0)
            setColumnWidth(column, widths[column]);
    }
}

void CResultView::slotSaveColumnsWidths()
{
    if (!m_configuration || !model())
        return;
    QStringList widths;
    for (int column = 0; column < model()->columnCount(); ++column)
        widths << QString::number(columnWidth(column));
    // Stored under the mode's key as one width per column in column order, the format
    // applyColumnWidths reads.
    m_configuration->SetValue(columnsKey(), widths.join(u';'));
}

void CResultView::setScreenshotSaving(bool on, const QString& root)
{
    m_screenshotRoot = root;
    if (m_worker)
        m_worker->setScreenshotSaving(on, root);
}

void CResultView::setScreenShotDrawer(CScreenShotDrawer* drawer)
{
    m_drawer = drawer;
    // Forgetting the shown bytes makes the next showScreenshot draw on the new drawer, even if the
    // bytes are unchanged.
    m_shownScreenshot.reset();
}

void CResultView::setDescriptionLabel(QLabel* label) { m_descriptionLabel = label; }

void CResultView::setNumberLabel(QLabel* label) { m_numberLabel = label; }

void CResultView::setActionButtons(QWidget* first, QWidget* second, QWidget* third)
{
    QWidget* buttons[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        m_actionButtons[i] = buttons[i];
        if (m_mode == kModeDatabase && buttons[i])
            buttons[i]->setEnabled(false);
    }
}

void CResultView::setButtonsDisabled(bool)
{
    if (m_actionButtons[0])
        m_actionButtons[0]->setEnabled(false);
}

void CResultView::allowEditing(bool allowed)
{
    setEditTriggers(allowed ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void CResultView::setEditButton(QAbstractButton* button)
{
    m_editButton = button;
    if (!button || !m_settings.databaseEditProtection)
        return;
    button->setCheckable(true);
    button->setChecked(false);
    connect(button, &QAbstractButton::clicked, this, &CResultView::slotButtonEditClicked);
    button->setEnabled(!m_settings.databaseEditPassword.isEmpty());
    allowEditing(m_settings.databaseEditPassword.isEmpty());
}

void CResultView::setDatabaseEditPassword(const QString& stored)
{
    // Only stored: the edit triggers and the edit button stay as they are until the button is
    // clicked.
    m_settings.databaseEditPassword = stored;
}

void CResultView::slotButtonEditClicked(bool on)
{
    if (!m_settings.databaseEditProtection)
        return;
    // Unchecking the button, or cancelling the password dialog, leaves granted false. That turns
    // editing off and unchecks the button, after every action button has been disabled.
    bool granted = false;
    if (on && m_settings.databaseEditPassword.isEmpty()) {
        granted = true;
    } else if (on) {
        CDlgChangePassword dialog(m_settings.databaseEditPassword, CDlgChangePassword::Authentication, this);
        granted = dialog.exec() == QDialog::Accepted;
    }
    for (const QPointer<QWidget>& button : m_actionButtons) {
        if (button)
            button->setEnabled(false);
    }
    allowEditing(granted);
    if (m_editButton)
        m_editButton->setChecked(granted);
}

void CResultView::updateMovementFromPhotoDetectors(quint64 runtimeId, uint movement)
{
    if (m_model)
        m_model->updateMovement(runtimeId, int(movement));
}

void CResultView::loadBarrierSettings(CSettora* configuration)
{
    if (!configuration)
        return;
    // A missing key reads as 0. Only barrier 1's keys are read, for example "Barrier1InHowOpen".
    const auto read = [configuration](const char* pattern) {
        const QString key = QString::fromLatin1(pattern).arg(1);
        unsigned value = 0;
        if (configuration->KeyExists(key))
            configuration->GetValue(key, &value, 0u);
        return value;
    };
    m_barriers = {read("Barrier%1InHowOpen"), read("Barrier%1OutHowOpen"), read("Barrier%1AutoCloseEnabled")};
}

void CResultView::setMediaSource(int channel, const CMediaSourceDescriptor* descriptor)
{
    if (channel != 0)
        return;
    // A copy is kept, so the caller's descriptor need not outlive the view; null clears it. Other
    // channels are ignored.
    m_mediaSource = descriptor ? std::make_unique<CMediaSourceDescriptor>(*descriptor) : nullptr;
}

int CResultView::currentRow() const { return m_worker ? m_worker->currentRow() : -1; }

void CResultView::slotProcessLpr(CLprEvent* event)
{
    // Without a worker the event is released here, because this call takes ownership of it.
    if (m_worker)
        m_worker->slotProcessLpr(event);
    else
        CLprEvent::Release(event);
}

void CResultView::showNoDescription()
{
    if (m_descriptionLabel)
        m_descriptionLabel->setText(noDescriptionText());
}

void CResultView::slotUpdateScreenshotAndData(int row)
{
    // A hidden view skips the work; showEvent shows the current car when the view appears again.
    if (!isVisible() || m_mode != kModeHistory)
        return;
    QByteArray jpeg;
    QString description;
    // Details are read only for the worker's current row. Any other row leaves the JPEG and
    // description empty, so the label shows the no-description text and the drawer a blank
    // picture.
    if (m_drawer && row >= 0 && row < m_model->rowCount() && row == currentRow())
        m_model->rowDetails(row, &jpeg, &description);
    // One text for the label: each change of its text lays the page out again.
    if (m_descriptionLabel)
        m_descriptionLabel->setText(description.isEmpty() ? noDescriptionText() : description);
    if (m_drawer)
        showScreenshot(jpeg);
}

void CResultView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // Readings of the current car that came while the view was hidden were not shown.
    if (m_mode == kModeHistory && currentRow() >= 0)
        slotUpdateScreenshotAndData(currentRow());
}

void CResultView::showScreenshot(const QByteArray& jpeg)
{
    // A car keeps the screenshot of its first reading: its later readings need no decoding or drawing.
    if (m_shownScreenshot && *m_shownScreenshot == jpeg)
        return;
    // Held in an optional so the first call always draws, even with empty bytes, and a cleared
    // history blanks the picture exactly once.
    m_shownScreenshot = jpeg;
    QPixmap picture;
    // A row saved without a JPEG (screenshots off, disk nearly full) shows no picture.
    if (!jpeg.isEmpty())
        picture.loadFromData(jpeg, "JPG");
    m_drawer->setScreenShot(picture, QString());
    m_drawer->update();
}

void CResultView::slotSetCurrent(int row, int, int previousRow)
{
    if (!m_model)
        return;
    const int rows = m_model->rowCount();
    // A row out of range falls back to the top row.
    if (row < 0 || row >= rows)
        row = 0;
    setCurrentIndex(m_model->index(row, 0));
    // This call then refreshes the details unless the table is empty (row 0 of 0 rows) or the row
    // is previousRow plus one. For example, previousRow 3 with row 4 is skipped, as is previousRow
    // -1 with row 0.
    selectRow(row);
    // A row that only moved down because a car was inserted above it keeps its display.
    if (row < rows && row - previousRow != 1)
        slotUpdateScreenshotAndData(row);
}

void CResultView::slotTableIndexClicked(const QModelIndex& index)
{
    switch (m_mode) {
    case kModeHistory:
        if (!index.isValid()) {
            m_worker->setCurrentRow(-1);
            return;
        }
        m_worker->setCurrentRow(index.row());
        slotUpdateScreenshotAndData(index.row());
        // Selecting the top row brings back the newest-first order once the click is handled (the click
        // would otherwise go on selecting by position while the rows move); the car stays selected.
        if (index.row() == 0)
            QMetaObject::invokeMethod(this, [this] { showNewestFirst(); }, Qt::QueuedConnection);
        break;
    case kModeDatabase:
        // Database mode remembers the scroll position instead, or 0 when no scroll bar is shown.
        m_savedScrollPosition = verticalScrollBar()->isVisible() ? verticalScrollBar()->value() : 0;
        break;
    default:
        slotUpdateScreenshotAndData(index.row());
        break;
    }
}

void CResultView::showNewestFirst()
{
    m_model->sort(CHistoryTableModel::kColumnTime, Qt::DescendingOrder);
    horizontalHeader()->setSortIndicator(CHistoryTableModel::kColumnTime, Qt::DescendingOrder);
}

void CResultView::rememberCurrentCar()
{
    const int row = currentRow();
    // A persistent index follows its row through the model's layout change. With no current row,
    // an invalid index is kept.
    m_currentCar = row >= 0 ? QPersistentModelIndex(m_model->index(row, 0)) : QPersistentModelIndex();
}

void CResultView::followCurrentCar()
{
    // If the car is gone the index is invalid, and the worker's row is left as it was.
    if (m_currentCar.isValid())
        m_worker->setCurrentRow(m_currentCar.row());
    m_currentCar = QPersistentModelIndex();
}

void CResultView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // The base class repaints the whole table for anything but one cell.
    if (!topLeft.isValid() || topLeft.row() != bottomRight.row()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // Each cell of the single changed row is passed on alone, so only those cells are repainted.
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        const QModelIndex cell = topLeft.siblingAtColumn(column);
        QTableView::dataChanged(cell, cell, roles);
    }
    // A change that touches the photo column may bring a taller picture, so the row height is
    // checked.
    if (m_photoDelegate && topLeft.column() <= CHistoryTableModel::kColumnPhoto &&
        bottomRight.column() >= CHistoryTableModel::kColumnPhoto)
        growRowHeightFor(topLeft.row());
}

int CResultView::textRowHeight() const { return fontMetrics().height() + 2 * kRowTextPadding; }

int CResultView::gridLineWidth() const { return showGrid() ? 1 : 0; }

int CResultView::rowHeightFor(int row) const
{
    const int gridLine = gridLineWidth();
    // Measured at the photo column's width less the grid line. For example, width 150 with the
    // grid on gives 149, where a 200x50 picture needs 38, so the row is max(text height, 39).
    const int picture = m_photoDelegate->pictureHeight(m_model->index(row, CHistoryTableModel::kColumnPhoto),
                                                       columnWidth(CHistoryTableModel::kColumnPhoto) - gridLine);
    return std::max(textRowHeight(), picture + gridLine);
}

// Rows share one height: a line of text, or the tallest plate picture at the photo column's width. A
// new picture can only make the rows taller, so a car costs one look at its own picture.
void CResultView::growRowHeightFor(int row)
{
    const int needed = rowHeightFor(row);
    // Only grows: a shorter picture leaves the height unchanged, and only fitRowHeight can shrink
    // it.
    if (needed > verticalHeader()->defaultSectionSize())
        setRowHeight(needed);
}

void CResultView::fitRowHeight()
{
    int needed = textRowHeight();
    // Scans every row, so it is used only for changes that affect all pictures: setup, column
    // width, font and clearing.
    for (int row = 0; row < m_model->rowCount(); ++row)
        needed = std::max(needed, rowHeightFor(row));
    setRowHeight(needed);
}

// The worker fits each new plate picture to the cell it will be drawn in.
void CResultView::setRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    // The cell handed to the worker is the drawable area. For example, 150 wide and 39 high with
    // the grid on becomes 149x38.
    if (m_worker)
        m_worker->setPlatePictureCell(
            QSize(columnWidth(CHistoryTableModel::kColumnPhoto), height) - QSize(gridLineWidth(), gridLineWidth()));
}

void CResultView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // In history and report modes, keyboard moves and programmatic changes of the current index
    // take the same path as a click.
    if (current.isValid() && model() && (m_mode == kModeHistory || m_mode == kModeReport))
        slotTableIndexClicked(current);
    QTableView::currentChanged(current, previous);
}

void CResultView::slotHeaderOrderChanged(int column, Qt::SortOrder)
{
    // Disconnected while re-sorting, because sortByColumn changes the indicator again and would
    // call back into this slot.
    connectHeaderOrder(false);
    // In history mode, a column the model cannot sort by sends the table back to newest first.
    if (m_mode == kModeHistory && CHistoryTableModel::isUnsortableColumn(column))
        sortByColumn(CHistoryTableModel::kColumnTime, Qt::DescendingOrder);
    connectHeaderOrder(true);
}

void CResultView::slotClearHistory()
{
    if (m_model) {
        // Once the rows are gone, the screenshot and description are blanked and the row height is
        // recomputed, falling back to one text line.
        m_model->removeRows(0, m_model->rowCount());
        m_model->submit();
    }
    if (m_drawer)
        showScreenshot({});
    showNoDescription();
    if (m_photoDelegate)
        fitRowHeight();
    viewport()->repaint();
}

std::optional<qint64> CResultView::AvailableBytes(const QString& folder)
{
    const QStorageInfo volume(folder);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    return volume.bytesAvailable();
}

bool CResultView::checkFreeDiskSpace()
{
    const std::optional<qint64> available = m_freeSpace(m_screenshotRoot);
    // A failed query reports enough space and leaves both g_diskSpaceLow and the signal untouched.
    if (!available) {
        Log(kError, "Free space query failed for %s.", qUtf8Printable(m_screenshotRoot));
        return true;
    }
    const bool low = *available < kMinFreeBytes;
    if (low)
        Log(kError, "Free space left %llu.", static_cast<unsigned long long>(*available));
    // Sets the flag the worker checks before doing picture work, and tells listeners either way.
    g_diskSpaceLow = low;
    emit signalABitFreeSpaceOnDisk(low);
    return !low;
}

void CResultView::slotExecLineArchive()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    QStringList arguments = action->data().toStringList();
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return;
    const QString program = arguments.takeFirst();
    // The arguments may carry the archive's password: only the program is logged.
    if (!QProcess::startDetached(program, arguments))
        Log(kError, "Can not start the archive viewer %s.", qUtf8Printable(program));
    else
        Log(kInfo, "Archive viewer %s started.", qUtf8Printable(program));
}

void CResultView::slotFromDialogToDatabase(int button)
{
    auto* dialog = qobject_cast<QDialog*>(sender());
    if (button == 0 && dialog) {
        const QString number = dialog->property("number").toString();
        const QString description = dialog->property("description").toString();
        qint64 databaseId = -1;
        // Receivers write the new record's id through the pointer. It is read as soon as emit
        // returns, so it stays -1 unless a directly connected receiver sets it.
        emit signalNumberAdded(number, description, &databaseId);
        if (m_model && databaseId != -1)
            m_model->updateNumber(number, description, databaseId);
        dialog->close();
    }
    setButtonsDisabled(true);
}

void CResultView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting stops the event from going on to the parent; in the other modes the parent
    // receives it.
    if (m_mode == kModeHistory || m_mode == kModeReport)
        event->accept();
    else
        event->ignore();
}

void CResultView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (m_cornerButton)
            m_cornerButton->setToolTip(tr("Press here to save columns widths"));
        if (m_mode == kModeDatabase)
            m_databaseColumnTitles = {tr("Record created ..."), tr("Number"), tr("Description"),
                                      tr("Entry"),              tr("From ..."), tr("To ...")};
    }
    // A new font changes the text row height, so every row is measured again.
    if (event->type() == QEvent::FontChange && m_photoDelegate)
        fitRowHeight();
    QTableView::changeEvent(event);
}
