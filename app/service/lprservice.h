#pragma once
// Runs the recognition library for the program: one worker thread per recognition channel, each with
// its own frame processor and a one-frame slot, and one results thread that hands event lists to
// the result callback. Frames that find a worker busy are dropped, so video never waits for
// recognition.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/lprframeprocessor.h"
#include "core/lprlogsink.h"
#include "core/lprzonesettings.h"
#include "lprresultcallback.h"
#include "timedlock.h"

class CLprResultsPreProcessing;
class LprThreadParam;

class CLprService {
public:
    static constexpr uint32_t kMaxChannels = 4;

    // Passes the library's lines to the process log as "DOD3: level:module line".
    class LogSink : public Kesto::razovu::CLprLogSink {
    public:
        LogSink() : CLprLogSink(Kesto::razovu::kLevelConfig) {}
        void Log(int level, int module, const char* line) override;
    };

    // Makes the frame processor of one worker; by default the library's CreateLprProcessor.
    using ProcessorFactory = std::function<Kesto::razovu::LprResult(
        int location, Kesto::razovu::CLprLogSink* sink, std::unique_ptr<Kesto::razovu::ILprFrameProcessor>& out)>;

    // More than kMaxChannels channels: the service starts nothing and refuses every frame.
    CLprService(uint32_t channelCount, LprResultCallback callback, int location, bool reportEmpty,
                ProcessorFactory factory = {});
    // Stops the workers (a frame in processing is finished first), then the results thread.
    ~CLprService();
    CLprService(const CLprService&) = delete;
    CLprService& operator=(const CLprService&) = delete;

    // Copies a YUV 4:2:0 frame into the channel's slot; false when it was dropped (busy, unknown
    // channel, no processor, or a size that does not fit width x height).
    bool PushFrame(int channel, const uint8_t* data, int size, int width, int height, int port,
                   const std::vector<Kesto::razovu::CLprZoneSettings>* zones, uint64_t timestampMs, bool testFrame);

    // Held by the owner to keep frames out (PushFrame then answers false after its short wait).
    void Lock();
    void Unlock();

private:
    const bool m_usable;
    CTimedLock m_mutex;
    std::unique_ptr<CLprResultsPreProcessing> m_results;
    std::map<int, std::unique_ptr<LprThreadParam>> m_workers;
};
