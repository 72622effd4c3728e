/*
 * Connects one capture unit to the player. The unit's plain-function callbacks carry this port as
 * their user pointer and feed frames into the buffer that the decoding thread reads. A single
 * state under m_stateMutex turns frame arrival, lost pictures, decoder trouble and time-outs into
 * channel-state signals, each emitted once per episode. openPort creates, opens and starts the
 * unit after the decoding thread exists. closePort stops the unit, then the decoding thread, then
 * drops the queued frames and the unit, in that order.
 */
#include "tessinport.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

#include "clock.h"
#include "decodingthread.h"
#include "frametypes.h"
#include "iintakebackend.h"
#include "ivcu.h"
#include "log.h"
#include "mediasourcedescriptor.h"
#include "sourceurl.h"
#include "urlredaction.h"
#include "videoframe.h"

using namespace Kesto::intake;

namespace {

constexpr uint64_t kLogClose = Kesto::log::kTrace;
constexpr uint64_t kLogError = Kesto::log::kError;

// The user pointer is the one openPort passes to open, this port.
void vcuFrameCallBack(CVideoFrame* frame, void* user, bool picturesLost)
{
    if (user)
        static_cast<CTessinPort*>(user)->onUnitFrame(frame, picturesLost);
}

void vcuStateCallBack(int state, void* user)
{
    if (user)
        static_cast<CTessinPort*>(user)->onUnitState(state);
}

void vcuStatisticsCallBack(uint64_t lost, uint64_t count, void* user)
{
    if (user)
        static_cast<CTessinPort*>(user)->onUnitStatistics(lost, count);
}

// Status text missing from the table, including the empty text before the first attempt, counts as
// OK. Comparison is exact, so "E_PLAYER_PORT_CONN" does not match the time-out text.
VCUErrors errorForStatusText(const QString& text)
{
    static const struct {
        const char* text;
        VCUErrors error;
    } kStatusTexts[] = {
        {"E_PLAYER_PORT_OK", VCU_ERROR_OK},
        {"E_PLAYER_PORT_AUTH", VCU_ERROR_AUTH},
        {"E_PLAYER_PORT_API", VCU_ERROR_API},
        {"E_PLAYER_PORT_CHANNEL_ERROR", VCU_ERROR_CHANNEL},
        {"E_PLAYER_PORT_ALARM", VCU_ERROR_ALARM},
        {"E_PLAYER_PORT_CONNECTION_TIMEOUT", VCU_ERROR_CONNECTION_TIMEOUT},
        {"E_PLAYER_PORT_CONN", VCU_ERROR_CONNECTION},
    };
    for (const auto& entry : kStatusTexts) {
        if (text == QLatin1String(entry.text))
            return entry.error;
    }
    return VCU_ERROR_OK;
}

// Another thread may have stored a stamp taken after `now`.
uint64_t elapsedSince(uint64_t stampMs, uint64_t now) { return now > stampMs ? now - stampMs : 0; }

}  // namespace

CTessinPort::CTessinPort(CTessin& player, IIntakeBackend& backend, int id, CMediaSourceDescriptor* descriptor,
                         TessinFrameCallback callback, void* user, bool decodingDisabled)
    : m_player(player),
      m_backend(backend),
      m_descriptor(descriptor),
      m_callback(callback),
      m_user(user),
      m_id(id),
      m_decodingDisabled(decodingDisabled),
      m_buffer(CVideoBuffer::Options{true, true, true, true})
{
}

CTessinPort::~CTessinPort() { closePort(); }

void CTessinPort::normaliseDottedAddress()
{
    static const QRegularExpression dotted(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}")));
    if (m_descriptor->vcuType == CMediaSourceDescriptor::kVcuTypeFile || !dotted.match(m_descriptor->address).hasMatch())
        return;
    QStringList parts = m_descriptor->address.split(QLatin1Char('.'));
    for (QString& part : parts)
        part = QString::number(part.toInt());
    m_descriptor->address = parts.join(QLatin1Char('.'));
}

void CTessinPort::openPort()
{
    // Set before any early return, so closePort still cleans up after a failed open.
    m_open = true;
    normaliseDottedAddress();
    m_logText = RedactCredentials(m_descriptor->toString()).toLocal8Bit();
    resetStatistics();
    // Starts the frame time-out at the open, so a unit that never delivers reaches "no connection"
    // after kFrameTimeoutMs.
    m_lastFrameMs.store(GetMonotonicMs());

    std::unique_ptr<IVCU> unit = m_backend.CreateVcu(m_descriptor->vcuType);
    if (!unit) {
        m_player.setPlayerError(VCU_ERROR_NO_UNIT_OR_QUEUE_FULL);
        // Without a unit, lastError reads this stored value instead of a status text.
        m_lastError.store(VCU_ERROR_NO_UNIT_FOR_TYPE);
        Log(kLogError, "CTessinPort::openPort: no capture unit for source type %d, id %d", m_descriptor->vcuType, id());
        return;
    }
    unit->setStateCallback(vcuStateCallBack);
    unit->setStatisticsCallback(vcuStatisticsCallBack);
    unit->descriptor = *m_descriptor;

    const QString address = buildSourceUrl(*m_descriptor, m_descriptor->modelCode);
    if (unit->open(address, m_descriptor->channelIndex, vcuFrameCallBack, this)) {
        // Created before start so the decoding thread exists by the time the unit can deliver
        // frames.
        m_decodingThread = std::make_unique<CDecodingThread>(*this, m_backend);
        unit->start();
        m_player.setPlayerError(VCU_ERROR_OK);
    } else {
        Log(kLogError, "CTessinPort::openPort: the capture unit refused [ %s ], id %d",
            RedactCredentials(address).toLocal8Bit().constData(), id());
        emitState(CTessin::kStateOpenFailed);
    }
    // Kept even when open refused, so lastError can read the unit's status text and closePort can
    // stop it.
    m_unit = std::move(unit);
}

void CTessinPort::closePort()
{
    if (!m_open)
        return;
    m_open = false;
    Log(kLogClose, "CTessinPort::closePort: Closing port %p, id %d, decoding thread: %p", static_cast<void*>(this), id(),
        static_cast<void*>(m_decodingThread.get()));
    // Decoding is marked disabled for the close so checkTimeouts reports no picture time-out while
    // things stop. The caller's setting is put back once the unit is gone.
    const bool wasDisabled = m_decodingDisabled.exchange(true);
    // Stopping the unit first guarantees that no new frame enters the buffer while the decoding
    // thread is torn down.
    if (m_unit)
        m_unit->stop();
    if (m_decodingThread) {
        const int codec = m_decodingThread->codec();
        Log(kLogClose, "CTessinPort::closePort: Stopping decoding thread, decoder port %d", codec);
        m_decodingThread.reset();
        Log(kLogClose, "CTessinPort::closePort: Stopped decoding thread, decoder port %d", codec);
    }
    // A closed port always reports 4, also when a frame time-out already left it in state 2.
    {
        std::lock_guard lock(m_stateMutex);
        m_state = kNoFrames;
    }
    emitState(CTessin::kStateNoConnection);
    // Both threads have ended here, so nothing can add frames after the clear.
    m_buffer.Clear();
    // Frames of the unit are all handed back now, so the unit may go.
    m_unit.reset();
    m_decodingDisabled.store(wasDisabled);
    resetStatistics();
    Log(kLogClose, "CTessinPort::closePort: Closed port %p, id %d", static_cast<void*>(this), id());
    // Cleared last so that the state emitted above still carries the channel's id.
    m_id.store(-1);
}

void CTessinPort::setDecodingDisabled(bool disabled)
{
    // Only a switch from disabled to enabled restarts the picture time-out, giving a resumed
    // channel a full kPictureTimeoutMs before it is reported.
    if (!m_decodingDisabled.exchange(disabled) || disabled)
        return;
    m_pictureDueSinceMs.store(GetMonotonicMs());
}

bool CTessinPort::statistics(uint64_t* frames, uint64_t* lostSum, uint64_t* unitCount) const
{
    std::lock_guard lock(m_statisticsMutex);
    *frames = m_framesReceived;
    *lostSum = m_lostSum;
    *unitCount = m_unitCount;
    return true;
}

void CTessinPort::resetStatistics()
{
    std::lock_guard lock(m_statisticsMutex);
    m_framesReceived = m_bytesReceived = m_lostSum = m_unitCount = 0;
}

VCUErrors CTessinPort::lastError()
{
    if (!m_unit)
        return static_cast<VCUErrors>(m_lastError.load());
    // Read fresh from the unit and cached, so the value is still there when the unit is gone.
    const VCUErrors error = errorForStatusText(m_unit->statusText());
    m_lastError.store(error);
    return error;
}

void CTessinPort::onUnitFrame(CVideoFrame* frame, bool picturesLost)
{
    // Null and service frames neither refresh the frame time-out nor count.
    if (!frame || IsServiceFrameType(frame->frameType))
        return;
    const uint64_t now = GetMonotonicMs();
    m_lastFrameMs.store(now);
    // Empty frames keep the channel alive but add nothing to the counts.
    if (frame->length != 0) {
        std::lock_guard lock(m_statisticsMutex);
        ++m_framesReceived;
        m_bytesReceived += frame->length;
    }
    // Such frames still count as received and are never queued. The log line appears only when
    // this frame began a decoder-trouble episode.
    if (CodecForFrameType(frame->frameType) == kNoCodec) {
        if (reportDecoderTrouble())
            Log(kLogError, "CTessinPort: frame type 0x%x has no decoder, id %d", static_cast<unsigned>(frame->frameType), id());
        return;
    }
    // With 51 frames waiting, the new frame is dropped. Any accepted frame ends the dropping
    // episode.
    if (m_buffer.Count() > kMaxWaitingFrames) {
        // Once per episode, like every other state: a spinning source would otherwise flood the
        // receivers with one signal per dropped frame.
        if (!std::exchange(m_droppingFrames, true))
            emitState(CTessin::kStateQueueFull);
        return;
    }
    m_droppingFrames = false;
    // A refused frame only sets the player error; the state update below still happens.
    if (!m_buffer.AddFrame(frame))
        m_player.setPlayerError(VCU_ERROR_NO_UNIT_OR_QUEUE_FULL);

    // The PortState values 0 and 1 are emitted as the channel state unchanged.
    const int flagState = picturesLost ? kFlagSet : kFlagClear;
    bool changed = false;
    {
        std::lock_guard lock(m_stateMutex);
        m_lastFlag = picturesLost;
        // The first frame, or the first after a silence, restarts the picture time-out so the
        // decoder gets a full kPictureTimeoutMs to produce a picture.
        if (m_state == kNoFrames || m_state == kCreated)
            m_pictureDueSinceMs.store(now);
        // Decoder trouble ends with the next picture, not with the next frame.
        if (m_state != kDecoderTrouble && m_state != flagState) {
            m_state = flagState;
            changed = true;
        }
    }
    if (changed)
        emitState(flagState);
}

void CTessinPort::onUnitState(int state) { emitState(state); }

void CTessinPort::onUnitStatistics(uint64_t lost, uint64_t count)
{
    std::lock_guard lock(m_statisticsMutex);
    // Statistics that arrive before the first counted frame are dropped, so losses while
    // connecting stay out of the sum.
    if (m_framesReceived == 0)
        return;
    m_lostSum += lost;
    m_unitCount = count;
}

// Returns false and emits nothing when the state already is newState, which limits the signal to
// one per episode.
bool CTessinPort::setStateAndEmit(int newState, int emittedState)
{
    {
        std::lock_guard lock(m_stateMutex);
        if (m_state == newState)
            return false;
        m_state = newState;
    }
    emitState(emittedState);
    return true;
}

bool CTessinPort::reportDecoderTrouble() { return setStateAndEmit(kDecoderTrouble, CTessin::kStateDecoderTrouble); }

// Every picture restarts the picture time-out. A decoder-trouble episode ends by returning to the
// flag of the last frame and emitting it.
void CTessinPort::pictureDelivered()
{
    m_pictureDueSinceMs.store(GetMonotonicMs());
    int flagState = kFlagClear;
    {
        std::lock_guard lock(m_stateMutex);
        if (m_state != kDecoderTrouble)
            return;
        flagState = m_lastFlag ? kFlagSet : kFlagClear;
        m_state = flagState;
    }
    emitState(flagState);
}

bool CTessinPort::deliverDecodedPicture(const uint8_t* data, size_t size, int width, int height, int format)
{
    pictureDelivered();
    // If the last stamp was 1000 and the wall clock now reads 900 after a step back, this picture
    // is stamped 1000 again.
    m_lastPictureStampMs = std::max(GetCurrentTimestampMs(), m_lastPictureStampMs);
    // The decoder gets false without a callback, and the callback's own result otherwise.
    if (!m_callback)
        return false;
    return m_callback(reinterpret_cast<const char*>(data), size, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), static_cast<unsigned>(format), m_lastPictureStampMs, m_user, 0);
}

void CTessinPort::deliverFinishedPicture(const CVideoFrame& frame)
{
    pictureDelivered();
    if (m_callback) {
        // Finished pictures go out with format 0 and the frame's own time stamp, not the clamped
        // wall-clock stamp.
        m_callback(reinterpret_cast<const char*>(frame.data), frame.length, static_cast<unsigned>(frame.width),
                   static_cast<unsigned>(frame.height), 0, frame.timeStampMs, m_user, 0);
    }
}

void CTessinPort::checkTimeouts()
{
    const uint64_t now = GetMonotonicMs();
    // More than 5000 ms without a frame gives "no connection" once, and the picture check is
    // skipped.
    if (elapsedSince(m_lastFrameMs.load(), now) > kFrameTimeoutMs) {
        setStateAndEmit(kNoFrames, CTessin::kStateNoConnection);
        return;
    }
    if (m_decodingDisabled.load() || elapsedSince(m_pictureDueSinceMs.load(), now) <= kPictureTimeoutMs)
        return;
    {
        std::lock_guard lock(m_stateMutex);
        // Only a channel whose frames flow without trouble moves to decoder trouble. The created,
        // no-frames and already-troubled states stay as they are, so "no picture" is emitted once
        // per episode.
        if (m_state != kFlagClear && m_state != kFlagSet)
            return;
        m_state = kDecoderTrouble;
    }
    emitState(CTessin::kStateNoPicture);
}
