#pragma once
// The history view's worker. The thread half takes the recognised cars one by one, names and encodes
// their screenshots and queues the files for the writer; the model half, run in the thread the worker
// object lives in (the GUI thread), puts each car into the history table: it updates the row of a car
// already shown or inserts a new row, keeping the last 100 cars.

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "lprevent.h"

class CHistoryTableModel;
class CPlatePictureCache;
class QSize;

// Set while the screenshots' disk is nearly full: the worker then does no picture work.
extern std::atomic<bool> g_diskSpaceLow;

// The process's options that change what the history does with a car.
struct HistoryOptions {
    // Cars handed to the history are dropped at once.
    bool disableRuntimeResults = false;
    // Cars are handled and new cars' screenshots written, but no row is inserted.
    bool disableWriteDatabase = false;
    // The screenshot file holds the plate crop (BMP) instead of the frame.
    bool cutNumbers = false;
};

// The hand-over from the result thread to the worker thread.
struct LprEventQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::unique_ptr<CLprEvent>> events;
    bool stop = false;
};

class CHistoryWorker : public QObject {
    Q_OBJECT
public:
    static constexpr int kScreenshotQuality = 50;
    // How long closing waits for the thread to handle the cars still queued.
    static constexpr std::chrono::milliseconds kStopWait{1000};
    // Starts a thread that runs the routine; throws std::system_error when no thread can be made,
    // as std::thread does. Tests put a starter of their own here.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    static std::thread StartThread(std::function<void()> routine) { return std::thread(std::move(routine)); }

    // The model must outlive the worker; the worker owns its screenshot writer. When its thread
    // cannot be started the process ends at once with -1: the history would stay silent.
    CHistoryWorker(CHistoryTableModel* model, const HistoryOptions& options, QObject* parent = nullptr,
                   const ThreadStarter& startThread = StartThread);
    // Gives the thread kStopWait to handle every car still queued, then the writer its own wait to
    // write the files. What is still unhandled or unwritten after that (a hung disk) is logged and
    // the threads are left to end on their own; they share what they use, so nothing they touch is
    // freed under them. Rows still on their way to the model are dropped with the object.
    ~CHistoryWorker() override;

    // Any thread; takes ownership. Null is ignored.
    void slotProcessLpr(CLprEvent* event);
    // Any thread. Screenshots are saved only when switched on with a root folder.
    void setScreenshotSaving(bool on, const QString& root);
    // Any thread. Each car's plate picture is fitted to `cell` in the worker thread before its row
    // changes, so that the view only draws it; nothing is fitted without pictures or with an empty cell.
    void setPlatePictures(std::shared_ptr<CPlatePictureCache> pictures);
    void setPlatePictureCell(const QSize& cell);

    // The row the view shows as current, -1 for none; model thread only.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }

signals:
    // A new car was inserted: the view makes `row` current (previousRow: the current row before).
    void signalSetCurrent(int row, int unused, int previousRow);
    // The current row's car was updated and its details changed: the view refreshes its picture and
    // description.
    void signalUpdateScreenShot(int row);
    // Every car handed over has reached the model (for those who wait on the history, e.g. tests).
    void signalCarApplied();

private:
    // The thread half, with everything it uses.
    class Pictures;

    void applyToHistory(CLprEvent& event, const QString& screenshotPath);
    void updateKnownCar(CLprEvent& event, const QString& screenshotPath);
    void insertNewCar(CLprEvent& event);
    void insertLprEvent(const CLprEvent& event);
    void updateMovements(const CLprEvent& event, bool flag) const;

    CHistoryTableModel* const m_model;
    const HistoryOptions m_options;
    const std::shared_ptr<Pictures> m_pictures;
    int m_currentRow = -1;
    std::thread m_thread;
};
