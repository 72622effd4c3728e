#include "historyworker.h"

#include <QDir>
#include <QMetaObject>
#include <QSize>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "clock.h"
#include "historytablemodel.h"
#include "imageconvert.h"
#include "log.h"
#include "platepicturecache.h"
#include "screenshotpath.h"
#include "screenshotsaver.h"

using namespace Kesto::log;

std::atomic<bool> g_diskSpaceLow{false};

namespace {

// A worker that cannot start ends the process as the window's own threads do: a line, a moment for
// the log to reach the disk, the end.
constexpr int kExitThreadFailed = -1;
constexpr auto kFatalExitDelay = std::chrono::milliseconds(10);

}  // namespace

// The worker thread's half. The thread holds a share of it, so a thread that outlives its
// CHistoryWorker (stuck on a hung disk) still finds everything it uses; it reaches the worker
// object only through `m_owner`, which the object clears before it goes.
class CHistoryWorker::Pictures {
public:
    Pictures(CHistoryWorker* owner, bool cutNumbers) : m_cutNumbers(cutNumbers), m_owner(owner) {}

    void run();
    void push(std::unique_ptr<CLprEvent> event);
    void setScreenshotSaving(bool on, const QString& root);
    void setPlatePictures(std::shared_ptr<CPlatePictureCache> pictures);
    void setPlatePictureCell(const QSize& cell);
    // Sets stop; true when the thread ended within wait, else the cars still queued are logged.
    bool stopWithin(std::chrono::milliseconds wait);
    void forgetOwner();
    void queueScreenshot(const CLprEvent& event, const QString& path);
    CScreenshotSaver& saver() { return m_saver; }

private:
    struct ScreenshotSettings {
        bool on = false;
        QString root;
    };

    std::unique_ptr<CLprEvent> takeNextEvent();
    void handleEvent(std::unique_ptr<CLprEvent> event);
    static void applyPassRules(CLprEvent& event);
    // Turns the frame into JPEG and names its file; the path, or empty when no file is due.
    QString preparePicture(CLprEvent& event);
    // The root when this car's screenshot is to be saved, else empty.
    QString savingRoot(const CLprEvent& event) const;
    QString createScreenshotFolder(const QString& root, const CLprEvent& event);
    static void encodeFrame(CLprEvent& event);
    void fitPlatePicture(const CLprEvent& event);
    void handToOwner(std::unique_ptr<CLprEvent> event, const QString& path);
    void logUnhandled(std::chrono::milliseconds wait) const;

    const bool m_cutNumbers;
    CScreenshotSaver m_saver;
    mutable std::mutex m_settingsMutex;
    ScreenshotSettings m_screenshots;
    std::shared_ptr<CPlatePictureCache> m_platePictures;
    QSize m_platePictureCell;
    LprEventQueue m_queue;
    // Guarded by the queue's mutex.
    bool m_finished = false;
    std::condition_variable m_ended;
    std::mutex m_ownerMutex;
    CHistoryWorker* m_owner;
    // Worker thread only: a folder that cannot be made is logged once, not for every car.
    bool m_folderFailureLogged = false;
};

void CHistoryWorker::Pictures::push(std::unique_ptr<CLprEvent> event)
{
    {
        std::lock_guard lock(m_queue.mutex);
        m_queue.events.push_back(std::move(event));
    }
    m_queue.wake.notify_one();
}

void CHistoryWorker::Pictures::setScreenshotSaving(bool on, const QString& root)
{
    std::lock_guard lock(m_settingsMutex);
    m_screenshots = {on, root};
}

void CHistoryWorker::Pictures::setPlatePictures(std::shared_ptr<CPlatePictureCache> pictures)
{
    std::lock_guard lock(m_settingsMutex);
    m_platePictures = std::move(pictures);
}

void CHistoryWorker::Pictures::setPlatePictureCell(const QSize& cell)
{
    std::lock_guard lock(m_settingsMutex);
    m_platePictureCell = cell;
}

bool CHistoryWorker::Pictures::stopWithin(std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_queue.mutex);
    m_queue.stop = true;
    m_queue.wake.notify_all();
    if (m_ended.wait_for(lock, wait, [this] { return m_finished; }))
        return true;
    logUnhandled(wait);
    return false;
}

void CHistoryWorker::Pictures::logUnhandled(std::chrono::milliseconds wait) const
{
    Log(kError, "ProcessLpr: the worker did not end within %d ms; %d cars still queued get no screenshot:",
        static_cast<int>(wait.count()), static_cast<int>(m_queue.events.size()));
    for (const auto& event : m_queue.events)
        Log(kError, "ProcessLpr: not handled: %s, frame time %llu", qUtf8Printable(event->plateText),
            static_cast<unsigned long long>(event->frameTimestampMs));
}

void CHistoryWorker::Pictures::forgetOwner()
{
    std::lock_guard lock(m_ownerMutex);
    m_owner = nullptr;
}

std::unique_ptr<CLprEvent> CHistoryWorker::Pictures::takeNextEvent()
{
    std::unique_lock lock(m_queue.mutex);
    m_queue.wake.wait(lock, [this] { return m_queue.stop || !m_queue.events.empty(); });
    if (m_queue.events.empty())
        return nullptr;
    std::unique_ptr<CLprEvent> event = std::move(m_queue.events.front());
    m_queue.events.pop_front();
    return event;
}

void CHistoryWorker::Pictures::run()
{
    // On stop the cars still queued are handled too, so that their screenshots reach the disk.
    while (std::unique_ptr<CLprEvent> event = takeNextEvent())
        handleEvent(std::move(event));
    std::lock_guard lock(m_queue.mutex);
    m_finished = true;
    m_ended.notify_all();
}

void CHistoryWorker::Pictures::handleEvent(std::unique_ptr<CLprEvent> event)
{
    const uint64_t start = GetMonotonicMs();
    applyPassRules(*event);
    const QString path = preparePicture(*event);
    if (!event->updated)
        queueScreenshot(*event, path);
    fitPlatePicture(*event);
    handToOwner(std::move(event), path);
    Log(kTrace, "ProcessLpr: FINISH ticks=%d", static_cast<int>(GetMonotonicMs() - start));
}

void CHistoryWorker::Pictures::fitPlatePicture(const CLprEvent& event)
{
    std::shared_ptr<CPlatePictureCache> pictures;
    QSize cell;
    {
        std::lock_guard lock(m_settingsMutex);
        pictures = m_platePictures;
        cell = m_platePictureCell;
    }
    if (pictures)
        pictures->fitted(event.plateBmp, cell);
}

void CHistoryWorker::Pictures::handToOwner(std::unique_ptr<CLprEvent> event, const QString& path)
{
    // The model changes in its own thread; the record travels there and is freed with the call, also
    // when the call never runs because the worker goes away first.
    std::shared_ptr<CLprEvent> car(event.release());
    std::lock_guard lock(m_ownerMutex);
    if (CHistoryWorker* owner = m_owner)
        QMetaObject::invokeMethod(
            owner, [owner, car, path] { owner->applyToHistory(*car, path); }, Qt::QueuedConnection);
}

void CHistoryWorker::Pictures::applyPassRules(CLprEvent& event)
{
    event.checkPoint = 1;
    event.passAction = CLprEvent::kPassDenied;
    if (event.referenceId != 0 && event.passMode == 1)
        event.passAction = CLprEvent::kPassAllowed;
}

QString CHistoryWorker::Pictures::preparePicture(CLprEvent& event)
{
    if (event.frameRgb.isEmpty() || g_diskSpaceLow.load())
        return {};
    Log(kTrace, "ProcessLpr: work with image ..., %llu", static_cast<unsigned long long>(GetMonotonicMs()));
    const QString root = savingRoot(event);
    if (root.isEmpty())
        return {};
    const QString folder = createScreenshotFolder(root, event);
    // Without a folder there is no file, but the row still keeps only the JPEG, never the raw frame.
    encodeFrame(event);
    if (folder.isEmpty())
        return {};
    event.screenshotPath = folder + u'/' +
        ScreenshotFileName(event.frameTimestampMs, event.channelIndex, event.zoneIndex, event.plateText,
                           m_cutNumbers);
    return event.screenshotPath;
}

QString CHistoryWorker::Pictures::savingRoot(const CLprEvent& event) const
{
    std::lock_guard lock(m_settingsMutex);
    if (!m_screenshots.on || event.frameTimestampMs == 0)
        return {};
    return m_screenshots.root;
}

QString CHistoryWorker::Pictures::createScreenshotFolder(const QString& root, const CLprEvent& event)
{
    const QString folder = ScreenshotFolder(root, event.frameTimestampMs);
    const bool made = QDir().mkpath(folder) && QDir(folder).exists();
    if (!made && !m_folderFailureLogged)
        Log(kError, "Can not create directory for saving screenshots: %s.", qUtf8Printable(folder));
    m_folderFailureLogged = !made;
    return made ? folder : QString();
}

void CHistoryWorker::Pictures::encodeFrame(CLprEvent& event)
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

void CHistoryWorker::Pictures::queueScreenshot(const CLprEvent& event, const QString& path)
{
    auto item = std::make_unique<ScreenshotItem>();
    item->path = path;
    item->data = m_cutNumbers ? event.plateBmp : event.frameRgb;
    m_saver.slotPushScreenShot(std::move(item));
}

CHistoryWorker::CHistoryWorker(CHistoryTableModel* model, const HistoryOptions& options, QObject* parent,
                               const ThreadStarter& startThread)
    : QObject(parent), m_model(model), m_options(options),
      m_pictures(std::make_shared<Pictures>(this, options.cutNumbers))
{
    try {
        m_thread = startThread([pictures = m_pictures] { pictures->run(); });
    } catch (const std::system_error&) {
        Log(kError, "Fatal!!! Can not create processing thread !!!");
        std::this_thread::sleep_for(kFatalExitDelay);
        std::_Exit(kExitThreadFailed);
    }
}

CHistoryWorker::~CHistoryWorker()
{
    const bool ended = m_pictures->stopWithin(kStopWait);
    m_pictures->forgetOwner();
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
    m_pictures->saver().stop(CScreenshotSaver::kStopWait);
}

void CHistoryWorker::slotProcessLpr(CLprEvent* event)
{
    std::unique_ptr<CLprEvent> owned(event);
    if (!owned || m_options.disableRuntimeResults)
        return;
    m_pictures->push(std::move(owned));
}

void CHistoryWorker::setScreenshotSaving(bool on, const QString& root) { m_pictures->setScreenshotSaving(on, root); }

void CHistoryWorker::setPlatePictures(std::shared_ptr<CPlatePictureCache> pictures)
{
    m_pictures->setPlatePictures(std::move(pictures));
}

void CHistoryWorker::setPlatePictureCell(const QSize& cell) { m_pictures->setPlatePictureCell(cell); }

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
        m_pictures->queueScreenshot(event, screenshotPath);
        return;
    }
    // The picture and description of the current car are built again only when they would look different.
    if (m_model->updateEvent(event, row) && row == m_currentRow)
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
