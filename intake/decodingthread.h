#pragma once
// The decoding thread of one channel: takes the queued frames in time-stamp order, feeds them
// to a decoder for their codec and hands every picture to the channel's frame callback. It also
// watches the frame and picture time-outs. Created and joined by its port on the caller's thread.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CTessinPort;
class CVideoFrame;
class IIntakeBackend;
class IVideoDecoder;

class CDecodingThread {
public:
    static constexpr int kDecoderAttempts = 5;
    static constexpr int kAttemptPauseMs = 500;

    // Starts the thread at once.
    CDecodingThread(CTessinPort& port, IIntakeBackend& backend);
    // Stops and joins; a decoder call in progress is let finish, never cut off.
    ~CDecodingThread();
    CDecodingThread(const CDecodingThread&) = delete;
    CDecodingThread& operator=(const CDecodingThread&) = delete;

    // Codec of the decoder in use, -1 while there is none.
    int codec() const { return m_decoderCodec.load(); }

private:
    void run();
    void handleFrame(CVideoFrame& frame);
    // Up to kDecoderAttempts attempts, kAttemptPauseMs apart; false when every one failed.
    bool ensureDecoder(int codec);
    bool startDecoder(int codec);
    // False when the thread was stopped during the pause.
    bool pause(int milliseconds);

    static bool decoderOutput(const uint8_t* data, size_t size, int width, int height, int format, void* user);

    CTessinPort& m_port;
    IIntakeBackend& m_backend;
    std::atomic<bool> m_stop{false};
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseEnded;
    std::unique_ptr<IVideoDecoder> m_decoder;
    std::atomic<int> m_decoderCodec{-1};
    std::thread m_thread;
};
