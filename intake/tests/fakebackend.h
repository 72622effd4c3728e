/*
 * Stands in for the intake backend. CFakeBackend hands out CFakeUnit capture units and
 * CFakeDecoder decoders, whose behaviour is chosen by its public fields, and it records every unit
 * it creates so tests can reach them. A unit stores the frame callback passed to open; push builds
 * a CFakeFrame, calls that callback before returning, then releases the frame. Decoder requests
 * are counted and, in HeldBack mode, block on a condition variable until releaseDecoders is
 * called.
 */
#pragma once
// Capture units and decoders driven by the test itself: frames are pushed from the test's
// thread, which plays the unit's thread.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "frametypes.h"
#include "iintakebackend.h"
#include "ivcu.h"
#include "ivideodecoder.h"
#include "videoframe.h"

class CFakeFrame : public CVideoFrame {
public:
    CFakeFrame(int type, uint64_t stampMs, int frameWidth = 4, int frameHeight = 2)
        : m_bytes(static_cast<size_t>(frameWidth * frameHeight * 3 / 2), 0x80)
    {
        data = m_bytes.data();
        length = m_bytes.size();
        frameType = type;
        timeStampMs = stampMs;
        width = frameWidth;
        height = frameHeight;
    }

private:
    // Ends with delete this, so every CFakeFrame must be created with new, as push does.
    void recycle() override { delete this; }
    std::vector<uint8_t> m_bytes;
};

class CFakeUnit : public IVCU {
public:
    explicit CFakeUnit(bool openSucceeds) : m_openSucceeds(openSucceeds) {}

    // The second argument is ignored, and the result was fixed at construction.
    bool open(const QString& address, int, FrameCallback callback, void* user) override
    {
        openedAddress = address;
        m_callback = callback;
        m_user = user;
        return m_openSucceeds;
    }
    void start() override { started = true; }
    void stop() override { stopped = true; }

    // Plays one frame through the port, as the unit's thread would.
    void push(int type, uint64_t stampMs, bool flag = true)
    {
        auto* frame = new CFakeFrame(type, stampMs);
        m_callback(frame, m_user, flag);
        frame->Release();
    }
    void sendState(int state) { reportState(state, m_user); }
    void sendStatistics(uint64_t lost, uint64_t count) { reportStatistics(lost, count, m_user); }
    void setStatus(const QString& text) { setStatusText(text); }

    QString openedAddress;
    bool started = false;
    bool stopped = false;

private:
    const bool m_openSucceeds;
    FrameCallback m_callback = nullptr;
    void* m_user = nullptr;
};

class CFakeDecoder : public IVideoDecoder {
public:
    CFakeDecoder(bool initSucceeds, bool producesPictures) : m_initSucceeds(initSucceeds), m_producesPictures(producesPictures) {}
    bool init(OutputCallback output, void* user) override
    {
        m_output = output;
        m_user = user;
        return m_initSucceeds;
    }
    // One 4x2 picture per frame, unless it is a decoder that never gets a picture out.
    void decode(const CVideoFrame&) override
    {
        // Twelve bytes make one 4x2 I420 picture, matching the width and height passed with it.
        static const uint8_t picture[12] = {};
        if (m_producesPictures)
            m_output(picture, sizeof picture, 4, 2, 7, m_user);
    }

private:
    const bool m_initSucceeds;
    const bool m_producesPictures;
    OutputCallback m_output = nullptr;
    void* m_user = nullptr;
};

class CFakeBackend : public IIntakeBackend {
public:
    enum class Decoders { Working, None, Refusing, HeldBack, Silent };

    std::unique_ptr<IVCU> CreateVcu(int vcuType) override
    {
        if (vcuType == kNoUnitType)
            return nullptr;
        auto unit = std::make_unique<CFakeUnit>(openSucceeds);
        units.push_back(unit.get());
        return unit;
    }

    std::unique_ptr<IVideoDecoder> GetDecoder(int) override
    {
        // Counted before any wait, so a test can see the request while the decoding thread is
        // still blocked below.
        ++decoderRequests;
        if (decoders == Decoders::HeldBack) {
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [this] { return m_decodersReleased; });
        }
        if (decoders == Decoders::None)
            return nullptr;
        // Refusing yields a decoder whose init fails; Silent yields one that never outputs a
        // picture.
        return std::make_unique<CFakeDecoder>(decoders != Decoders::Refusing, decoders != Decoders::Silent);
    }

    void releaseDecoders()
    {
        {
            std::lock_guard lock(m_mutex);
            // The flag is set under the mutex so that a waiter cannot miss it between its check
            // and its wait; once set, later HeldBack requests pass straight through.
            m_decodersReleased = true;
        }
        m_released.notify_all();
    }

    static constexpr int kNoUnitType = 25;
    bool openSucceeds = true;
    // Atomic because the test sets it while the player's decoding thread reads it in GetDecoder.
    std::atomic<Decoders> decoders{Decoders::Working};
    std::atomic<int> decoderRequests{0};
    // Raw pointers only; the units are owned by whoever called CreateVcu.
    std::vector<CFakeUnit*> units;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_decodersReleased = false;
};
