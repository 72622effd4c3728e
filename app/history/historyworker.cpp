#include "historyworker.h"

#include <QDir>
#include <QMetaObject>
#include <vector>

#include "clock.h"
#include "historytablemodel.h"
#include "imageconvert.h"
#include "log.h"
#include "screenshotpath.h"

using namespace Kesto::log;

std::atomic<bool> g_diskSpaceLow{false};

CHistoryWorker::CHistoryWorker(CHistoryTableModel* model, const HistoryOptions& options, QObject* parent)
    : QObject(parent), m_model(model), m_options(options), m_thread(&CHistoryWorker::ProcessLpr, this)
{
}

CHistoryWorker::~CHistoryWorker()
{
    {
        std::lock_guard lock(m_queue.mutex);
        m_queue.stop = true;
    }
    m_queue.wake.notify_all();
    m_thread.join();
}

void CHistoryWorker::slotProcessLpr(CLprEvent* event)
{
    std::unique_ptr<CLprEvent> owned(event);
    if (!owned || m_options.disableRuntimeResults)
        return;
    {
        std::lock_guard lock(m_queue.mutex);
        m_queue.events.push_back(std::move(owned));
    }
    m_queue.wake.notify_one();
}

void CHistoryWorker::setScreenshotSaving(bool on, const QString& root)
{
    std::lock_guard lock(m_settingsMutex);
    m_screenshots = {on, root};
}

std::unique_ptr<CLprEvent> CHistoryWorker::takeNextEvent()
{
    std::unique_lock lock(m_queue.mutex);
    m_queue.wake.wait(lock, [this] { return m_queue.stop || !m_queue.events.empty(); });
    if (m_queue.events.empty())
        return nullptr;
    std::unique_ptr<CLprEvent> event = std::move(m_queue.events.front());
    m_queue.events.pop_front();
    return event;
}

void CHistoryWorker::ProcessLpr()
{
    // On stop the cars still queued are handled too, so that their screenshots reach the disk.
    while (std::unique_ptr<CLprEvent> event = takeNextEvent())
        handleEvent(std::move(event));
}

void CHistoryWorker::handleEvent(std::unique_ptr<CLprEvent> event)
{
    const uint64_t start = GetMonotonicMs();
    applyPassRules(*event);
    const QString path = preparePicture(*event);
    if (!event->updated)
        queueScreenshot(*event, path);
    // The model changes in its own thread; the record travels there and is freed with the call, also
    // when the call never runs because the worker goes away first.
    std::shared_ptr<CLprEvent> car(event.release());
    QMetaObject::invokeMethod(
        this, [this, car, path] { applyToHistory(*car, path); }, Qt::QueuedConnection);
    Log(kTrace, "ProcessLpr: FINISH ticks=%d", static_cast<int>(GetMonotonicMs() - start));
}

void CHistoryWorker::applyPassRules(CLprEvent& event)
{
    event.checkPoint = 1;
    event.passAction = CLprEvent::kPassDenied;
    if (event.referenceId != 0 && event.passMode == 1)
        event.passAction = CLprEvent::kPassAllowed;
}

QString CHistoryWorker::preparePicture(CLprEvent& event)
{
    if (event.frameRgb.isEmpty() || g_diskSpaceLow.load())
        return {};
    Log(kTrace, "ProcessLpr: work with image ..., %llu", static_cast<unsigned long long>(GetMonotonicMs()));
    const QString folder = createScreenshotFolder(event);
    if (folder.isEmpty())
        return {};
    const QString path = folder + u'/' +
        ScreenshotFileName(event.frameTimestampMs, event.channelIndex, event.zoneIndex, event.plateText,
                           m_options.cutNumbers);
    event.screenshotPath = path;
    encodeFrame(event);
    return path;
}

QString CHistoryWorker::createScreenshotFolder(const CLprEvent& event) const
{
    ScreenshotSettings settings;
    {
        std::lock_guard lock(m_settingsMutex);
        settings = m_screenshots;
    }
    if (!settings.on || settings.root.isEmpty() || event.frameTimestampMs == 0)
        return {};
    const QString folder = ScreenshotFolder(settings.root, event.frameTimestampMs);
    if (!QDir().mkpath(folder) || !QDir(folder).exists()) {
        Log(kError, "Can not create directory for saving screenshots: %s.", qUtf8Printable(folder));
        return {};
    }
    return folder;
}

void CHistoryWorker::encodeFrame(CLprEvent& event) const
{
    Log(kLifeCycle, "ProcessLpr: convert image ...");
    const qsizetype expected = qsizetype(event.frameWidth) * event.frameHeight * 3;
    std::vector<uint8_t> jpeg;
    const bool encoded = event.frameWidth > 0 && event.frameHeight > 0 && event.frameRgb.size() == expected &&
        EncodeRgbToJpeg(reinterpret_cast<const uint8_t*>(event.frameRgb.constData()), event.frameWidth,
                        event.frameHeight, kScreenshotQuality, jpeg) &&
        !jpeg.empty();
    if (encoded)
        event.frameRgb = QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
    else
        event.frameRgb.clear();
    Log(kLifeCycle, "ProcessLpr: convert image done");
}

void CHistoryWorker::queueScreenshot(const CLprEvent& event, const QString& path)
{
    auto item = std::make_unique<ScreenshotItem>();
    item->path = path;
    item->data = m_options.cutNumbers ? event.plateBmp : event.frameRgb;
    m_saver.slotPushScreenShot(std::move(item));
}

void CHistoryWorker::applyToHistory(CLprEvent& event, const QString& screenshotPath)
{
    if (event.updated)
        updateKnownCar(event, screenshotPath);
    else
        insertNewCar(event);
    emit signalCarApplied();
}

void CHistoryWorker::updateKnownCar(CLprEvent& event, const QString& screenshotPath)
{
    Log(kTrace, "ProcessLpr: updating ..., %d", static_cast<int>(GetMonotonicMs()));
    const int row = m_model->findEvent(event);
    if (row < 0) {
        // The car has left the history: its picture is kept as a file of its own.
        queueScreenshot(event, screenshotPath);
        return;
    }
    m_model->updateEvent(event, row);
    if (row == m_currentRow)
        emit signalUpdateScreenShot(row);
}

void CHistoryWorker::insertNewCar(CLprEvent& event)
{
    event.databaseRow = -1;
    Log(kTrace, "lprEvents: Can not get rowId for number %s %lli", qUtf8Printable(event.plateText),
        static_cast<long long>(event.databaseRow));
    updateMovements(event, false);
    if (event.movementType == CLprEvent::kMovementRepeatedEnter) {
        event.movementType = CLprEvent::kMovementEnter;
        event.matchingPassageMs = 0;
    }
    Log(kTrace, "ProcessLpr: Insert event ..., %d", static_cast<int>(GetMonotonicMs()));
    insertLprEvent(event);
}

void CHistoryWorker::updateMovements(const CLprEvent& event, bool flag) const
{
    if (m_options.disableWriteDatabase)
        return;
    Log(kLifeCycle, "updateMovements: start %p - %d", static_cast<const void*>(&event), flag);
    Log(kLifeCycle, "updateMovements: end %p - %d", static_cast<const void*>(&event), flag);
}

void CHistoryWorker::insertLprEvent(const CLprEvent& event)
{
    if (m_options.disableWriteDatabase)
        return;
    Log(kLifeCycle, "insertLprEvent: start %p", static_cast<const void*>(&event));
    const bool hadCurrent = m_currentRow != -1;
    if (m_currentRow >= CHistoryTableModel::kMaxRows - 1)
        m_currentRow = 0;
    // The oldest cars make room, wherever the sort put them; a current car below a removed row moves up
    // with its row, and when the current car itself goes the view returns to the top.
    while (m_model->rowCount() >= CHistoryTableModel::kMaxRows) {
        const int removed = m_model->removeOldestRow();
        if (removed == m_currentRow)
            m_currentRow = 0;
        else if (removed < m_currentRow)
            --m_currentRow;
    }
    const int previousRow = m_currentRow;
    const int row = m_model->insertEvent(event);
    // The view follows the newest car at the top; any other current car keeps being current.
    if (hadCurrent && previousRow != 0 && row <= m_currentRow)
        ++m_currentRow;
    if (hadCurrent)
        emit signalSetCurrent(m_currentRow, 0, previousRow);
    Log(kLifeCycle, "insertLprEvent: end %p", static_cast<const void*>(&event));
}
