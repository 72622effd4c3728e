/*
 * Drives an offline recognition test over a folder of pictures or over a video. For a folder, a
 * worker thread lists the pictures. For each it waits for its turn on m_turn, loads and converts
 * the picture to I420, sends it and pauses. reportResult writes a report line for each result, and
 * releasePicture grants the next turn. m_mutex guards the counters and stop flag shared by both
 * threads. isOver compares results reported with pictures sent, and stop wakes every wait and
 * joins the thread.
 */
#include "testrun.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstdio>
#include <mutex>

#include "eventlist.h"
#include "imageconvert.h"
#include "log.h"
#include "testreport.h"

using Kesto::log::kError;
using Kesto::log::kInfo;
using Kesto::log::kRecognition;
using Kesto::log::kTrace;

namespace {

const QStringList kPictureSuffixes = {"jpg", "jpeg", "png", "bmp"};
const QStringList kVideoSuffixes = {"avi", "mp4", "mpeg", "mpg", "ts"};

bool hasSuffix(const QString& path, const QStringList& suffixes)
{
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

// Qt refuses to decode pictures above its allocation limit (128 MiB by default): the largest picture
// read, at 4 bytes a pixel, must fit.
void AllowLargestTestPicture()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr qint64 kMiB = 1024 * 1024;
        // Rounds up to whole MiB, so a need of 1.5 MiB becomes 2; the limit is only ever raised.
        const int neededMiB = int((kMaxTestPicturePixels * 4 + kMiB - 1) / kMiB);
        if (QImageReader::allocationLimit() < neededMiB)
            QImageReader::setAllocationLimit(neededMiB);
    });
}

// The decoded picture, or nothing with the reason; a picture too large is refused from its header.
std::optional<QImage> ReadTestPicture(const QString& file, QString* reason)
{
    AllowLargestTestPicture();
    QImageReader reader(file);
    const QSize size = reader.size();
    // The size is read from the header before decoding, so an oversized picture is refused without
    // being allocated. An unreadable header gives an invalid size, and the decode below reports
    // the error.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxTestPicturePixels) {
        *reason = QStringLiteral("%1x%2 pixels is larger than the 8000x6000 read").arg(size.width()).arg(size.height());
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *reason = reader.errorString();
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<PreparedPicture> PreparePicture(const QImage& image)
{
    // I420 needs even dimensions, so an odd last row or column is dropped: 641x481 becomes
    // 640x480, while 1x1 becomes 0x0 and is refused.
    const int width = image.width() & ~1;
    const int height = image.height() & ~1;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const QImage rgba = image.copy(0, 0, width, height).convertToFormat(QImage::Format_RGBA8888);
    PreparedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.yuv.resize(I420BufferSize(width, height));
    // Rows of the converted copy may be padded; the conversion wants them back to back.
    std::vector<uint8_t> packed(size_t(width) * size_t(height) * 4);
    for (int row = 0; row < height; ++row)
        std::copy_n(rgba.constScanLine(row), size_t(width) * 4, packed.begin() + ptrdiff_t(row) * width * 4);
    if (picture.yuv.empty() || !ConvertRgbaToI420(packed.data(), width, height, picture.yuv.data(), picture.yuv.size()))
        return std::nullopt;
    return picture;
}

std::optional<PreparedPicture> LoadTestPicture(const QString& file, const char* logPrefix, QString* reason)
{
    const std::optional<QImage> image = ReadTestPicture(file, reason);
    if (!image) {
        Log(kError, "%s: Failed load file %s: %s", logPrefix, qUtf8Printable(file), qUtf8Printable(*reason));
        return std::nullopt;
    }
    std::optional<PreparedPicture> picture = PreparePicture(*image);
    if (!picture) {
        *reason = QStringLiteral("%1x%2 pixels is too small, at least 2x2 are needed")
                      .arg(image->width())
                      .arg(image->height());
        Log(kError, "%s: Failed convert to YUV12 file %s", logPrefix, qUtf8Printable(file));
    }
    return picture;
}

bool IsTestPictureFile(const QString& path) { return hasSuffix(path, kPictureSuffixes); }

bool IsTestVideoFile(const QString& path) { return hasSuffix(path, kVideoSuffixes); }

QStringList ListTestPictures(const QString& folder)
{
    QDir dir(folder);
    QStringList patterns;
    for (const QString& suffix : kPictureSuffixes)
        patterns << "*." + suffix;
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files);
    // Sorting by name, without regard to case, fixes the index each picture gets in the report.
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList files;
    for (const QString& name : dir.entryList())
        files << dir.filePath(name);
    return files;
}

CTestRun::CTestRun(Kind kind, const QString& source, const QString& reportPath)
    : m_kind(kind), m_source(source), m_reportPath(reportPath), m_currentFile(source)
{
}

CTestRun::~CTestRun()
{
    stop();
}

void CTestRun::stop()
{
    {
        // Setting m_stop under m_mutex before notifying means pause cannot miss the wake between
        // its check and its wait.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_stopped.notify_all();
    // Wakes a thread waiting for its turn; it sees the stop and sends nothing more.
    m_turn.release();
    if (m_thread.joinable())
        m_thread.join();
}

bool CTestRun::stopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

bool CTestRun::startFolder(SendPicture send, Ended ended, std::chrono::milliseconds delay)
{
    // The first picture goes at once.
    m_turn.release();
    try {
        // send and ended are moved into the thread and kept until runFolder returns; ended runs on
        // that thread.
        m_thread = std::thread([this, send = std::move(send), ended = std::move(ended), delay] {
            runFolder(send, ended, delay);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CTestRun::runFolder(SendPicture send, Ended ended, std::chrono::milliseconds delay)
{
    const QStringList files = ListTestPictures(m_source);
    // gaveUp is set on a stop, a turn timeout or an empty folder; it lets isOver end the run
    // without waiting for results that will not come.
    bool gaveUp = false;
    bool timedOut = false;
    for (int index = 0; index < files.size(); ++index) {
        if (!waitForTurn(index, &timedOut)) {
            gaveUp = true;
            break;
        }
        Log(kInfo, "TestThread: Process file %s", qUtf8Printable(QDir::toNativeSeparators(files[index])));
        if (!sendOne(files[index], index, send)) {
            // Nothing will answer for this picture: the next one may go.
            m_turn.release();
            continue;
        }
        if (!pause(delay)) {
            gaveUp = true;
            break;
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_gaveUp = gaveUp || files.isEmpty();
        m_timedOut = timedOut;
    }
    Log(kTrace, "Test thread finished.");
    ended();
}

// Makes up to kMaxTimeouts waits of kPictureWait each. The stop flag is checked before each wait
// and after a turn is taken, so a release made by stop is not taken as a real turn.
bool CTestRun::waitForTurn(int index, bool* timedOut)
{
    for (int timeouts = 0; timeouts < kMaxTimeouts;) {
        if (stopping())
            return false;
        if (m_turn.tryAcquireFor(kPictureWait))
            return !stopping();
        ++timeouts;
    }
    Log(kError, "TestThread: Semaphore timeout %d times ( %llds ) on %d-th iteration", kMaxTimeouts,
        static_cast<long long>(kMaxTimeouts * kPictureWait.count() / 1000), index);
    *timedOut = true;
    return false;
}

bool CTestRun::sendOne(const QString& file, int index, const SendPicture& send)
{
    QString reason;
    const std::optional<PreparedPicture> picture = LoadTestPicture(file, "TestThread", &reason);
    if (!picture) {
        reportUnrecognised(file, index, reason);
        return false;
    }
    Log(kRecognition, "TestThread: file: %s", qUtf8Printable(file));
    // The picture counts as sent before send, so a result that arrives at once finds m_sent,
    // m_index and m_currentFile already set; a refusal takes the count back.
    noteSent(file, index);
    if (send(*picture))
        return true;
    Log(kError, "TestThread: recognition refused file %s", qUtf8Printable(file));
    {
        std::lock_guard lock(m_mutex);
        --m_sent;
    }
    reportUnrecognised(file, index, QStringLiteral("recognition refused it"));
    return false;
}

void CTestRun::reportUnrecognised(const QString& file, int index, const QString& reason)
{
    // The report names every picture of the folder; why one has no plates is said on stderr, which
    // outlives a log that is not kept.
    std::fprintf(stderr, "Picture %s has no result: %s\n", qUtf8Printable(QDir::toNativeSeparators(file)),
                 qUtf8Printable(reason));
    // Such lines carry time 0 and "NULL" in the plate text column.
    appendReportLine(TestReportLine(index, QFileInfo(file).fileName(), 0, nullptr), "TestThread");
}

void CTestRun::appendReportLine(const QString& line, const char* logPrefix) const
{
    // An empty report path means no report is kept, and the line is dropped without a log.
    if (!m_reportPath.isEmpty() && !AppendTestReportLine(m_reportPath, line))
        Log(kError, "%s: cannot append to %s", logPrefix, qUtf8Printable(m_reportPath));
}

bool CTestRun::pause(std::chrono::milliseconds delay)
{
    std::unique_lock lock(m_mutex);
    // True when the whole delay passed; false as soon as stop is set, even in mid-wait.
    return !m_stopped.wait_for(lock, delay, [this] { return m_stop; });
}

void CTestRun::noteSent(const QString& file, int index)
{
    std::lock_guard lock(m_mutex);
    m_currentFile = file;
    m_index = index;
    m_sentAt = Clock::now();
    ++m_sent;
}

void CTestRun::noteVideoFrameSent()
{
    std::lock_guard lock(m_mutex);
    m_sentAt = Clock::now();
    ++m_sent;
}

void CTestRun::markFinished()
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
}

// Every result counts toward m_reported. A video run writes lines only for results with plates and
// advances its own index for each; a picture run uses the index of the last picture sent. The time
// is arrival minus start, or minus m_sentAt without a start, clamped at 0 and rounded up: 12.3 ms
// becomes 13.
void CTestRun::reportResult(const CEventList* events, std::optional<Clock::time_point> start, Clock::time_point arrival)
{
    QString line;
    {
        std::lock_guard lock(m_mutex);
        ++m_reported;
        const bool videoRun = m_kind == Kind::Video;
        if (videoRun && (!events || events->Count() == 0))
            return;
        const double elapsedMs = std::chrono::duration<double, std::milli>(arrival - start.value_or(m_sentAt)).count();
        const QString name = QFileInfo(m_currentFile).fileName();
        line = TestReportLine(m_index, name, int64_t(std::ceil(std::max(elapsedMs, 0.0))), events);
        if (videoRun)
            ++m_index;
    }
    appendReportLine(line, "slotTestTarnReturned");
}

void CTestRun::releasePicture()
{
    // Grants the worker its next turn; without it waitForTurn gives up after kMaxTimeouts waits.
    m_turn.release();
}

bool CTestRun::timedOut() const
{
    std::lock_guard lock(m_mutex);
    return m_timedOut;
}

bool CTestRun::hasSent() const
{
    std::lock_guard lock(m_mutex);
    return m_sent > 0;
}

bool CTestRun::isOver() const
{
    std::lock_guard lock(m_mutex);
    // The run is over when sending has finished and either the worker gave up or every sent
    // picture was answered: 5 sent with 4 reported is over only with gaveUp.
    return m_finished && (m_gaveUp || m_reported >= m_sent);
}
