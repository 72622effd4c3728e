/*
 * Opens one video source (RTSP, HTTP or a local file) and, on a thread of its own, turns it into a
 * stream of pooled frames handed to the frame callback. Each connection attempt builds a fresh
 * CInputSession, reads video packets through its bitstream filter and delivers what comes out,
 * then decides from how the reading ended whether to reconnect, rewind, wait for stop or leave.
 * m_stop, guarded for waits by m_waitMutex and m_waitEnded, is the shared state: stop() sets it to
 * cut short any wait, and the session's interrupt check sees it to abort a blocking FFmpeg call.
 * open must succeed before start; the destructor calls stop.
 */
#include "ffmpegcaptureunit.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <QDir>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "clock.h"
#include "inputsession.h"
#include "log.h"
#include "urlredaction.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;

// Restricts the protocols FFmpeg may use for this kind, including those it chains internally, such
// as RTP over UDP under RTSP; a File source may only read local files.
const char* WhitelistFor(CFfmpegCaptureUnit::SourceKind kind)
{
    switch (kind) {
    case CFfmpegCaptureUnit::SourceKind::Rtsp:
        return "rtsp,rtp,udp,tcp";
    case CFfmpegCaptureUnit::SourceKind::Http:
        return "http,https,tcp,tls";
    case CFfmpegCaptureUnit::SourceKind::File:
        return "file";
    }
    return "";
}

// AVERROR_EXIT is what FFmpeg returns when the session's interrupt check aborts a call, so a
// passed deadline counts as a timeout; any code not listed falls to the generic connection status.
QString StatusTextFor(int error)
{
    switch (error) {
    case AVERROR_HTTP_UNAUTHORIZED:
    case AVERROR_HTTP_FORBIDDEN:
        return QStringLiteral("E_PLAYER_PORT_AUTH");
    case AVERROR_EXIT:
    case AVERROR(ETIMEDOUT):
        return QStringLiteral("E_PLAYER_PORT_CONNECTION_TIMEOUT");
    case AVERROR_HTTP_NOT_FOUND:
    case AVERROR_INVALIDDATA:
    case AVERROR_STREAM_NOT_FOUND:
    case AVERROR_DECODER_NOT_FOUND:
    case AVERROR_DEMUXER_NOT_FOUND:
    case AVERROR(ENOENT):
        return QStringLiteral("E_PLAYER_PORT_CHANNEL_ERROR");
    default:
        return QStringLiteral("E_PLAYER_PORT_CONN");
    }
}

std::string ErrorText(int error)
{
    // Zero-filled, so the result is an empty string if av_strerror writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

bool StartsWith(const QString& text, const char* prefix) { return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); }

}  // namespace

CFfmpegCaptureUnit::CFfmpegCaptureUnit(Mode mode) : m_mode(mode)
{
    // One packet is allocated for the unit's lifetime and reused by every read.
    m_readPacket = av_packet_alloc();
    if (!m_readPacket)
        throw std::bad_alloc();
}

CFfmpegCaptureUnit::~CFfmpegCaptureUnit()
{
    // The thread is joined first, so it no longer touches m_readPacket when it is freed.
    stop();
    av_packet_free(&m_readPacket);
}

bool CFfmpegCaptureUnit::open(const QString& address, int /*channelIndex*/, FrameCallback frameCallback, void* user)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || !frameCallback)
        return false;
    if (StartsWith(trimmed, "rtsp://")) {
        m_kind = SourceKind::Rtsp;
    } else if (StartsWith(trimmed, "http://") || StartsWith(trimmed, "https://")) {
        m_kind = SourceKind::Http;
    } else if (m_mode == Mode::FileOrUrl && !trimmed.contains(QLatin1String("://"))) {
        m_kind = SourceKind::File;
    } else {
        return false;
    }
    // Files get a normalised path, for example "a//b/../c" becomes "a/c". URLs are kept as typed.
    // Every log line uses the redacted copy.
    m_url = (m_kind == SourceKind::File ? QDir::cleanPath(trimmed) : trimmed).toUtf8();
    m_urlForLog = RedactCredentials(trimmed).toUtf8();
    m_options = CaptureOptions::Parse(descriptor.vcuOptions);
    m_frameCallback = frameCallback;
    m_user = user;
    return true;
}

void CFfmpegCaptureUnit::start()
{
    // No-op while a thread already runs or before a successful open; after stop has joined the
    // thread, start can run it again.
    if (m_thread.joinable() || !m_frameCallback)
        return;
    m_stop.store(false);
    m_thread = std::thread([this] { run(); });
}

void CFfmpegCaptureUnit::stop()
{
    {
        // Setting the flag under the mutex stops a waiter from checking the predicate and then
        // sleeping through the notification.
        std::lock_guard lock(m_waitMutex);
        m_stop.store(true);
    }
    m_waitEnded.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CFfmpegCaptureUnit::waitFor(int64_t milliseconds)
{
    std::unique_lock lock(m_waitMutex);
    // wait_for returns the predicate, so this is true only when the whole time elapsed without a
    // stop; zero or a negative time returns at once.
    return !m_waitEnded.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_stop.load(); });
}

void CFfmpegCaptureUnit::run()
{
    try {
        // A start delay of 3 seconds waits 3000 ms; the product is taken in 64 bits.
        if (waitFor(int64_t{m_options.startDelaySeconds} * kMillisecondsPerSecond))
            runConnections();
    } catch (const std::exception& error) {
        // An exception ends the thread after this one log line; the status text is left as it was.
        Log(Kesto::log::kError, "Capture unit [ %s ] stopped by an error: %s", m_urlForLog.constData(), error.what());
    }
}

void CFfmpegCaptureUnit::runConnections()
{
    // failureReported keeps an open failure logged once until a pass delivers frames; emptyPass
    // marks a file pass that rewound without a single frame.
    bool failureReported = false;
    bool emptyPass = false;
    // Said once per connection, not at every pass of a looped file.
    bool announceOpen = true;
    while (!m_stop.load()) {
        CInputSession session(m_stop);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", WhitelistFor(m_kind), 0);
        // 5000 ms becomes "5000000": these FFmpeg options take microseconds.
        const std::string ioTimeoutUs = std::to_string(int64_t{kReadTimeoutMs} * 1000);
        if (m_kind == SourceKind::Rtsp) {
            av_dict_set(&options, "rtsp_transport", m_options.rtspOverUdp ? "udp" : "tcp", 0);
            av_dict_set(&options, "timeout", ioTimeoutUs.c_str(), 0);
        } else if (m_kind == SourceKind::Http) {
            av_dict_set(&options, "rw_timeout", ioTimeoutUs.c_str(), 0);
            session.SetPacketByteLimit(kMaxHttpPacketBytes);
        }
        const int opened = session.Open(m_url.constData(), &options, kOpenTimeoutMs, descriptor.useSpsPpsFromSDP);
        // A stop during the open leaves at once, reporting nothing.
        if (m_stop.load())
            return;
        if (opened < 0) {
            // The status is updated on every failure; the log line and state report go out only
            // once (see reportOpenFailure).
            reportOpenFailure(opened, failureReported);
            announceOpen = true;
            waitFor(kReconnectDelayMs);
            continue;
        }
        // After an empty pass the failure was already reported, so a reopen is not announced as
        // OK.
        if (announceOpen && !emptyPass) {
            setStatusText(QStringLiteral("E_PLAYER_PORT_OK"));
            Log(Kesto::log::kInfo, "Capture unit opened [ %s ]", m_urlForLog.constData());
        }
        announceOpen = false;

        // The pacer starts over for each session with the stream's nominal frame interval.
        m_pacer.Restart(session.FrameIntervalMs());
        const ReadEnd end = readPackets(session, emptyPass);
        // A file without a single frame would otherwise rewind at full speed: it fails like
        // a file that cannot be opened.
        emptyPass = end == ReadEnd::Rewind && m_passFrames == 0;
        if (emptyPass) {
            reportOpenFailure(AVERROR_INVALIDDATA, failureReported);
            waitFor(kReconnectDelayMs);
            continue;
        }
        // A pass that delivered frames, or a lost connection, re-arms the failure log for the next
        // failure.
        failureReported = false;
        // The next pass starts when the last picture of this one has had its time, so a file of
        // one picture plays at its frame rate too.
        if (end == ReadEnd::Rewind)
            waitFor(m_pacer.DelayUntilPassEnd(static_cast<int64_t>(GetMonotonicMs())));
        // A file that is not cycled stays idle until stop instead of reopening.
        if (end == ReadEnd::Finished) {
            Log(Kesto::log::kInfo, "Capture unit reached the end of [ %s ]", m_urlForLog.constData());
            std::unique_lock lock(m_waitMutex);
            m_waitEnded.wait(lock, [this] { return m_stop.load(); });
            return;
        }
        // Only network sources end as Lost; they reconnect after the delay. A Stopped pass ends
        // the loop at its condition.
        if (end == ReadEnd::Lost) {
            announceOpen = true;
            setStatusText(QStringLiteral("E_PLAYER_PORT_CONN"));
            Log(Kesto::log::kError, "Capture unit lost [ %s ], reconnecting in %d ms", m_urlForLog.constData(),
                kReconnectDelayMs);
            waitFor(kReconnectDelayMs);
        }
    }
}

void CFfmpegCaptureUnit::reportOpenFailure(int error, bool& alreadyReported)
{
    // The status may change between attempts, for example from authorization to timeout, so it is
    // set every time.
    setStatusText(StatusTextFor(error));
    if (alreadyReported)
        return;
    alreadyReported = true;
    Log(Kesto::log::kError, "Capture unit cannot open [ %s ]: %s; retrying every %d ms", m_urlForLog.constData(),
        ErrorText(error).c_str(), kReconnectDelayMs);
    reportState(0x8000, m_user);
}

CFfmpegCaptureUnit::ReadEnd CFfmpegCaptureUnit::readPackets(CInputSession& session, bool quietReadErrors)
{
    // Reset per pass, so runConnections can tell a pass without frames.
    m_passFrames = 0;
    while (!m_stop.load()) {
        // Each read gets its own deadline, enforced by the session's interrupt check.
        session.SetDeadline(kReadTimeoutMs);
        int result = session.ReadPacket(m_readPacket);
        if (m_stop.load())
            return ReadEnd::Stopped;
        // Data that arrived only after the deadline is dropped and treated as a timeout.
        if (result >= 0 && session.DeadlinePassed()) {
            av_packet_unref(m_readPacket);
            result = AVERROR(ETIMEDOUT);
        }
        if (result == AVERROR(EAGAIN))
            continue;
        if (result < 0) {
            // The session dropped an oversized part; it counts as one lost picture before the
            // connection is treated as lost.
            if (session.PacketTooLarge()) {
                countLostPicture();
                Log(Kesto::log::kError, "Capture unit skipped a picture of more than %lld bytes in [ %s ]",
                    static_cast<long long>(kMaxHttpPacketBytes), m_urlForLog.constData());
            }
            if (m_kind != SourceKind::File)
                return ReadEnd::Lost;
            // End of file is expected; other read errors end the pass like end of file, logged
            // unless the previous pass was already reported empty.
            if (result != AVERROR_EOF && !quietReadErrors)
                Log(Kesto::log::kError, "Capture unit read error in [ %s ]: %s", m_urlForLog.constData(), ErrorText(result).c_str());
            deliverEndOfStream(session);
            return m_options.cycled ? ReadEnd::Rewind : ReadEnd::Finished;
        }
        if (!session.IsVideoPacket(*m_readPacket)) {
            av_packet_unref(m_readPacket);
            continue;
        }
        // A damaged packet is still passed on, only flagged as a lost picture.
        if (m_readPacket->flags & AV_PKT_FLAG_CORRUPT)
            countLostPicture();
        if (m_kind == SourceKind::File)
            paceToRealTime(session, *m_readPacket);
        // On success the filter takes over the packet's data; on failure it is released here so
        // the packet can be reused.
        if (session.SendToFilter(m_readPacket) < 0)
            av_packet_unref(m_readPacket);
        deliverFiltered(session);
        reportStatisticsWhenDue();
    }
    return ReadEnd::Stopped;
}

void CFfmpegCaptureUnit::deliverFiltered(CInputSession& session)
{
    // One frame is acquired ahead; each filtered packet lands in it, is delivered, and a new one
    // is taken. The one left unused when the filter has nothing more is released.
    CVideoFrame* frame = m_framePool.Acquire();
    while (!m_stop.load() && session.ReceiveFromFilter(frame->packet) == 0) {
        ++m_deliveredCount;
        ++m_passFrames;
        deliver(session, frame);
        frame = m_framePool.Acquire();
    }
    frame->Release();
}

void CFfmpegCaptureUnit::deliverEndOfStream(CInputSession& session)
{
    // Nothing to flush when this pass delivered no frame.
    if (m_passFrames == 0)
        return;
    // A null packet tells the filter to flush what it holds.
    session.SendToFilter(nullptr);
    deliverFiltered(session);
    // A pooled frame's packet is empty: a frame without data makes the decoder hand out the
    // pictures it still holds back.
    if (!m_stop.load())
        deliver(session, m_framePool.Acquire());
}

void CFfmpegCaptureUnit::deliver(CInputSession& session, CVideoFrame* frame)
{
    // The frame points into its own packet's data.
    frame->data = frame->packet->data;
    frame->length = static_cast<size_t>(frame->packet->size);
    frame->frameType = session.FrameTypeOf(*frame->packet);
    // Delivery time, not stream time.
    frame->timeStampMs = nextTimeStampMs();
    frame->width = session.Width();
    frame->height = session.Height();
    // The lost-picture flag is handed out once and cleared, so only the first frame after a loss
    // carries it.
    m_frameCallback(frame, m_user, std::exchange(m_picturesLost, false));
    // Released once the callback returns.
    frame->Release();
}

void CFfmpegCaptureUnit::countLostPicture()
{
    ++m_lostSinceReport;
    m_picturesLost = true;
}

void CFfmpegCaptureUnit::paceToRealTime(CInputSession& session, const AVPacket& packet)
{
    // Delays file packets against the monotonic clock so a file plays at its own speed rather than
    // as fast as it can be read.
    const int64_t delay = m_pacer.DelayFor(session.PacketTimeMs(packet), static_cast<int64_t>(GetMonotonicMs()));
    if (delay > 0)
        waitFor(delay);
}

void CFfmpegCaptureUnit::reportStatisticsWhenDue()
{
    const uint64_t now = GetMonotonicMs();
    // Unsigned subtraction on a monotonic clock. m_lastStatisticsMs starts at 0, so the first
    // check reports at once.
    if (now - m_lastStatisticsMs < static_cast<uint64_t>(kStatisticsPeriodMs))
        return;
    m_lastStatisticsMs = now;
    // The delivered count is cumulative; the lost count covers only the period since the last
    // report.
    reportStatistics(m_lostSinceReport, m_deliveredCount, m_user);
    m_lostSinceReport = 0;
}

uint64_t CFfmpegCaptureUnit::nextTimeStampMs()
{
    // Stamps never go backwards if the wall clock steps back; they repeat the last value until the
    // clock passes it.
    m_lastTimeStampMs = std::max(GetCurrentTimestampMs(), m_lastTimeStampMs);
    return m_lastTimeStampMs;
}
