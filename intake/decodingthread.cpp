/*
 * Runs one port's decoding loop on its own thread. The loop takes frames from the port's buffer
 * and either hands finished pictures straight to the port or decodes them with a decoder made on
 * demand for the frame's codec. Every picture returns to the port through a static callback. The
 * time-outs are checked on each pass. Stopping goes through one atomic flag that the loop, the
 * pause and the destructor all read.
 */
#include "decodingthread.h"

#include <chrono>
#include <exception>

#include "frametypes.h"
#include "iintakebackend.h"
#include "ivideodecoder.h"
#include "log.h"
#include "tessinport.h"
#include "videoframe.h"

using namespace Kesto::intake;

namespace {

// Longest wait for a frame before the time-outs are looked at again.
constexpr std::chrono::milliseconds kIdleWait{100};

}  // namespace

// m_thread is declared last, so every other member is constructed before run starts.
CDecodingThread::CDecodingThread(CTessinPort& port, IIntakeBackend& backend)
    : m_port(port), m_backend(backend), m_thread([this] { run(); })
{
}

CDecodingThread::~CDecodingThread()
{
    Log(Kesto::log::kInfo, "[ CDecodingThread ] Wait for thread %p ...", static_cast<void*>(this));
    m_stop.store(true);
    {
        // Taking and releasing the mutex means a thread that has just tested the predicate in
        // pause is already waiting when the notify arrives, so the notify cannot be missed.
        std::lock_guard lock(m_pauseMutex);
    }
    m_pauseEnded.notify_all();
    // Wake lets WaitTakeFirst return at once instead of waiting out kIdleWait.
    m_port.buffer().Wake();
    m_thread.join();
}

void CDecodingThread::run()
{
    try {
        while (!m_stop.load()) {
            // The wait is limited to 100 ms so that checkTimeouts still runs when no frames
            // arrive.
            if (CVideoFrame* frame = m_port.buffer().WaitTakeFirst(kIdleWait)) {
                handleFrame(*frame);
                // The frame goes back to the buffer whether or not it was decoded.
                m_port.buffer().FreeFrame(frame);
            }
            m_port.checkTimeouts();
        }
    } catch (const std::exception& error) {
        Log(Kesto::log::kError, "[ CDecodingThread ] stopped by an error: %s", error.what());
    }
    // The decoder is destroyed on this thread, also after an exception.
    m_decoder.reset();
}

void CDecodingThread::handleFrame(CVideoFrame& frame)
{
    const int codec = CodecForFrameType(frame.frameType);
    // Finished pictures skip the decoder and are delivered even while decoding is disabled.
    if (codec == kCodecPicture) {
        m_port.deliverFinishedPicture(frame);
        return;
    }
    if (m_port.decodingDisabled() || !ensureDecoder(codec))
        return;
    m_decoder->decode(frame);
}

bool CDecodingThread::ensureDecoder(int codec)
{
    // The decoder is kept only while the codec stays the same. A codec change destroys it and
    // starts a new one.
    if (m_decoder && m_decoderCodec.load() == codec)
        return true;
    m_decoder.reset();
    m_decoderCodec.store(-1);
    for (int attempt = 0; attempt < kDecoderAttempts; ++attempt) {
        if (startDecoder(codec))
            return true;
        // A pause follows every failed attempt, the fifth included, so giving up can take up to 5
        // × 500 ms = 2.5 s. A stop ends the attempts at once.
        if (!pause(kAttemptPauseMs))
            return false;
    }
    Log(Kesto::log::kError, "[ CDecodingThread ] decoder initialization general failure after %d attempts for port %d",
        kDecoderAttempts, m_port.id());
    return false;
}

bool CDecodingThread::startDecoder(int codec)
{
    std::unique_ptr<IVideoDecoder> decoder = m_backend.GetDecoder(codec);
    if (!decoder) {
        Log(Kesto::log::kError, "[ CDecodingThread ] Failed to get decoder for codec %d", codec);
        // Finding no decoder for the codec and a decoder refusing init are reported as different
        // errors.
        m_port.setPlayerError(VCU_ERROR_DECODER_START);
        m_port.reportDecoderTrouble();
        return false;
    }
    // The port is passed as the user pointer, so the static decoderOutput can route each picture
    // to its channel.
    if (!decoder->init(&CDecodingThread::decoderOutput, &m_port)) {
        Log(Kesto::log::kError, "[ CDecodingThread ] Failed to start decoder for [ %s ]",
            m_port.logText().constData());
        m_port.setPlayerError(VCU_ERROR_DECODER_REFUSED);
        m_port.reportDecoderTrouble();
        return false;
    }
    Log(Kesto::log::kInfo, "[ CDecodingThread ] Decoder for [ %s ] started", m_port.logText().constData());
    m_decoder = std::move(decoder);
    m_decoderCodec.store(codec);
    return true;
}

bool CDecodingThread::pause(int milliseconds)
{
    std::unique_lock lock(m_pauseMutex);
    // The predicated wait returns true when stopped, so this returns false on a stop and true once
    // the time has run out.
    return !m_pauseEnded.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_stop.load(); });
}

bool CDecodingThread::decoderOutput(const uint8_t* data, size_t size, int width, int height, int format, void* user)
{
    return static_cast<CTessinPort*>(user)->deliverDecodedPicture(data, size, width, height, format);
}
