// Decoding a 1080p H.264 file through the intake's FFmpeg layer (demux, bitstream filter,
// pooled frames, decoder, packed I420) against `ffmpeg -f null` on the same file, both on one
// decoding thread. Compare the two fps counters; newPerFrame counts C++ allocations per picture
// once the layer runs steadily.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/dict.h>
}

#include "ffmpeg/ffmpegdecoder.h"
#include "ffmpeg/inputsession.h"
#include "ffmpeg/packetframepool.h"
#include "frametypes.h"

namespace {

std::atomic<long> g_newCalls{0};

const std::string& TestFile()
{
    static const std::string path = [] {
        const std::string file = "/tmp/marquell_intake_bench_1080p.mp4";
        const std::string command =
            "test -s " + file + " || ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=25 -t 12 "
            "-c:v libx264 -preset veryfast -bf 2 -g 50 -pix_fmt yuv420p " + file;
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "cannot make %s\n", file.c_str());
        return file;
    }();
    return path;
}

struct PictureCounter {
    long pictures = 0;
    long newCallsAfterWarmUp = 0;
    long picturesAfterWarmUp = 0;
};

bool CountPicture(const uint8_t*, size_t, int, int, int, void* user)
{
    auto* counter = static_cast<PictureCounter*>(user);
    ++counter->pictures;
    return true;
}

// One pass over the file; returns the number of pictures.
PictureCounter DecodeThroughLayer()
{
    static const std::atomic<bool> neverStop{false};
    PictureCounter counter;
    CInputSession session(neverStop);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    if (session.Open(TestFile().c_str(), &options, 5000, true) < 0)
        return counter;
    auto decoder = CFfmpegDecoder::Create(Kesto::intake::kCodecH264, 1);
    decoder->init(&CountPicture, &counter);
    CPacketFramePool pool;
    AVPacket* packet = av_packet_alloc();
    long newCallsAtWarmUp = -1;
    while (true) {
        session.SetDeadline(5000);
        if (session.ReadPacket(packet) < 0)
            break;
        if (!session.IsVideoPacket(*packet)) {
            av_packet_unref(packet);
            continue;
        }
        session.SendToFilter(packet);
        CVideoFrame* frame = pool.Acquire();
        while (session.ReceiveFromFilter(frame->packet) == 0) {
            frame->data = frame->packet->data;
            frame->length = static_cast<size_t>(frame->packet->size);
            frame->frameType = session.FrameTypeOf(*frame->packet);
            decoder->decode(*frame);
            frame->Release();
            frame = pool.Acquire();
        }
        frame->Release();
        if (newCallsAtWarmUp < 0 && counter.pictures >= 25) {
            newCallsAtWarmUp = g_newCalls.load();
            counter.picturesAfterWarmUp = counter.pictures;
        }
    }
    counter.newCallsAfterWarmUp = g_newCalls.load() - newCallsAtWarmUp;
    counter.picturesAfterWarmUp = counter.pictures - counter.picturesAfterWarmUp;
    av_packet_free(&packet);
    return counter;
}

void BM_IntakeLayerDecode1080p(benchmark::State& state)
{
    TestFile();
    long pictures = 0;
    double newPerFrame = 0;
    for (auto _ : state) {
        const PictureCounter counter = DecodeThroughLayer();
        pictures += counter.pictures;
        newPerFrame = counter.picturesAfterWarmUp ? double(counter.newCallsAfterWarmUp) / counter.picturesAfterWarmUp : 0;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
    state.counters["newPerFrame"] = newPerFrame;
}
BENCHMARK(BM_IntakeLayerDecode1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_FfmpegNull1080p(benchmark::State& state)
{
    const std::string command = "ffmpeg -v error -threads 1 -i " + TestFile() + " -f null -";
    std::system(command.c_str());
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ffmpeg failed");
    }
    // The file holds 12 s at 25 fps.
    state.counters["fps"] = benchmark::Counter(300.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FfmpegNull1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

}  // namespace

void* operator new(size_t size)
{
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
