#pragma once
// One offline test run: a folder of pictures sent one at a time by its own thread, a single
// picture, or a video file played through the intake. Pictures go through the same frame road as
// live video; every result becomes one line of the CSV report.

#include <QImage>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "boundedsemaphore.h"

class CEventList;

// A picture as the frame road takes it: YUV 4:2:0 of even width and height.
struct PreparedPicture {
    std::vector<uint8_t> yuv;
    int width = 0;
    int height = 0;
};
// Drops an odd last column and row and converts to YUV 4:2:0; nothing for a picture too small.
std::optional<PreparedPicture> PreparePicture(const QImage& image);
// The largest picture read, in pixels: an 8000x6000 photograph.
constexpr qint64 kMaxTestPicturePixels = qint64(8000) * 6000;
// The picture of a file, prepared; nothing when it cannot be read, is larger than
// kMaxTestPicturePixels or too small to prepare (logged under logPrefix, the reason in *reason).
std::optional<PreparedPicture> LoadTestPicture(const QString& file, const char* logPrefix, QString* reason);

bool IsTestPictureFile(const QString& path);
bool IsTestVideoFile(const QString& path);
// The pictures of a folder (".jpg", ".jpeg", ".png", ".bmp", any case), by name without regard to case.
QStringList ListTestPictures(const QString& folder);

class CTestRun {
public:
    enum class Kind { Folder, Picture, Video };
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kPictureWait{2000};
    static constexpr int kMaxTimeouts = 5;
    static constexpr std::chrono::milliseconds kPictureDelay{1000};

    // Sends one picture into the frame road; true when recognition took it (a result will follow).
    using SendPicture = std::function<bool(const PreparedPicture& picture)>;
    // Called on the test thread once it has sent its last picture (or given up).
    using Ended = std::function<void()>;

    CTestRun(Kind kind, const QString& source, const QString& reportPath);
    // Stops the folder thread and joins it.
    ~CTestRun();
    CTestRun(const CTestRun&) = delete;
    CTestRun& operator=(const CTestRun&) = delete;

    Kind kind() const { return m_kind; }
    const QString& source() const { return m_source; }
    const QString& reportPath() const { return m_reportPath; }

    // Stops the folder thread, also while it waits for its turn, and joins it. Not on that thread.
    void stop();
    // Folder run: starts the thread. False when it cannot be started.
    bool startFolder(SendPicture send, Ended ended, std::chrono::milliseconds delay = kPictureDelay);
    // A picture was handed over (taken by recognition).
    void noteSent(const QString& file, int index);
    // A frame of the video was taken by recognition.
    void noteVideoFrameSent();
    // No further picture will be sent (a single picture once sent, a video at its end).
    void markFinished();

    // Writes the report line of one result (the callback thread). start is when its picture was
    // handed to recognition; without it, the time of the last picture sent.
    void reportResult(const CEventList* events, std::optional<Clock::time_point> start, Clock::time_point arrival);
    // After a result was handled (GUI thread): lets the next picture go.
    void releasePicture();
    bool hasSent() const;
    // Recognition stopped answering: the run ended before its last picture.
    bool timedOut() const;
    // Every picture sent has been reported (or the thread gave up) and no further one will come.
    bool isOver() const;

private:
    void runFolder(SendPicture send, Ended ended, std::chrono::milliseconds delay);
    bool waitForTurn(int index, bool* timedOut);
    bool sendOne(const QString& file, int index, const SendPicture& send);
    // The line of a picture that gets no result (0 plates), its reason on stderr.
    void reportUnrecognised(const QString& file, int index, const QString& reason);
    void appendReportLine(const QString& line, const char* logPrefix) const;
    bool pause(std::chrono::milliseconds delay);
    bool stopping() const;

    const Kind m_kind;
    const QString m_source;
    const QString m_reportPath;
    CBoundedSemaphore m_turn{0, 1};

    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    QString m_currentFile;
    int m_index = 0;
    int m_sent = 0;
    int m_reported = 0;
    bool m_finished = false;
    bool m_gaveUp = false;
    bool m_timedOut = false;
    Clock::time_point m_sentAt{};
    std::thread m_thread;
};
