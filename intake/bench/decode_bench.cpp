// Decoding through the intake's FFmpeg layer (demux, bitstream filter, pooled frames, decoder,
// packed I420) against `ffmpeg -f null` on the same file with the same number of decoder
// threads: 1080p H.264 (one thread), 2160p H.265 (the threads the layer chooses for that size)
// and eight 1080p25 H.264 channels at once, which must each stay above 25 fps; three 2160p H.265
// channels opened one after the other show the cores shared out again at key frames
// (threadsPerChannel: the threads of each while all three are open). Compare the fps
// counters of each pair; newPerFrame counts C++ allocations per picture once the layer runs
// steadily. The files are made once per run in a temporary folder of their own.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

constexpr int kChannels = 8;
constexpr double kChannelFps = 25.0;

struct TestFile {
    const char* name;
    const char* size;
    int seconds;
    const char* encoding;
    int codec;
    int width;
    int height;

    int Frames() const { return seconds * static_cast<int>(kChannelFps); }
};

const TestFile kFullHdH264{"h264_1080p.mp4", "1920x1080", 12, "-c:v libx264 -preset veryfast -bf 2 -g 50 -pix_fmt yuv420p",
                           Kesto::intake::kCodecH264, 1920, 1080};
const TestFile kUhdHevc{"hevc_2160p.mp4", "3840x2160", 4,
                        "-c:v libx265 -preset ultrafast -x265-params log-level=error -pix_fmt yuv420p",
                        Kesto::intake::kCodecHevc, 3840, 2160};
// A key frame every second: the threads are shared out again there.
const TestFile kUhdHevcKeys{"hevc_2160p_keys.mp4", "3840x2160", 6,
                            "-c:v libx265 -preset ultrafast -x265-params log-level=error:keyint=25 -pix_fmt yuv420p",
                            Kesto::intake::kCodecHevc, 3840, 2160};
constexpr int kUhdChannels = 3;

std::string PathOf(const TestFile& file)
{
    static QTemporaryDir folder;
    const std::string path = folder.filePath(file.name).toStdString();
    const std::string command = "test -s " + path + " || ffmpeg -v error -y -f lavfi -i testsrc2=size=" + file.size +
                                ":rate=25 -t " + std::to_string(file.seconds) + " " + file.encoding + " " + path;
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "cannot make %s\n", path.c_str());
    return path;
}

int LayerThreadsFor(const TestFile& file)
{
    return CFfmpegDecoder::ThreadsFor(file.width, file.height, static_cast<int>(std::thread::hardware_concurrency()), 1);
}

struct PictureCounter {
    long pictures = 0;
    long newCallsAfterWarmUp = 0;
    long picturesAfterWarmUp = 0;
};

bool CountPicture(const uint8_t*, size_t, int, int, int, void* user)
{
    ++static_cast<PictureCounter*>(user)->pictures;
    return true;
}

void DescribePacket(CInputSession& session, CVideoFrame& frame)
{
    frame.data = frame.packet->data;
    frame.length = static_cast<size_t>(frame.packet->size);
    frame.frameType = session.FrameTypeOf(*frame.packet);
    frame.width = session.Width();
    frame.height = session.Height();
}

// One pass over the file, with the end-of-stream drain as the capture unit does it; afterFrame
// sees the decoder after every frame.
PictureCounter DecodeThroughLayer(const std::string& path, int codec,
                                  const std::function<void(const CFfmpegDecoder&)>& afterFrame = {})
{
    static const std::atomic<bool> neverStop{false};
    PictureCounter counter;
    CInputSession session(neverStop);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    if (session.Open(path.c_str(), &options, 5000, true) < 0)
        return counter;
    auto decoder = CFfmpegDecoder::Create(codec);
    decoder->init(&CountPicture, &counter);
    CPacketFramePool pool;
    AVPacket* packet = av_packet_alloc();
    long newCallsAtWarmUp = -1;
    bool more = true;
    while (more) {
        session.SetDeadline(5000);
        more = session.ReadPacket(packet) >= 0;
        if (more && !session.IsVideoPacket(*packet)) {
            av_packet_unref(packet);
            continue;
        }
        session.SendToFilter(more ? packet : nullptr);
        CVideoFrame* frame = pool.Acquire();
        while (session.ReceiveFromFilter(frame->packet) == 0) {
            DescribePacket(session, *frame);
            decoder->decode(*frame);
            if (afterFrame)
                afterFrame(*decoder);
            frame->Release();
            frame = pool.Acquire();
        }
        if (!more) {
            frame->data = nullptr;
            frame->length = 0;
            decoder->decode(*frame);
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

void LayerDecode(benchmark::State& state, const TestFile& file)
{
    const std::string path = PathOf(file);
    long pictures = 0;
    double newPerFrame = 0;
    for (auto _ : state) {
        const PictureCounter counter = DecodeThroughLayer(path, file.codec);
        if (counter.pictures != file.Frames())
            state.SkipWithError("pictures lost");
        pictures += counter.pictures;
        newPerFrame = counter.picturesAfterWarmUp ? double(counter.newCallsAfterWarmUp) / counter.picturesAfterWarmUp : 0;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
    state.counters["newPerFrame"] = newPerFrame;
    state.counters["threads"] = LayerThreadsFor(file);
}

void FfmpegNull(benchmark::State& state, const TestFile& file)
{
    const std::string command =
        "ffmpeg -v error -threads " + std::to_string(LayerThreadsFor(file)) + " -i " + PathOf(file) + " -f null -";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ffmpeg failed");
    }
    state.counters["fps"] = benchmark::Counter(double(file.Frames()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["threads"] = LayerThreadsFor(file);
}

void BM_IntakeLayerDecode1080pH264(benchmark::State& state) { LayerDecode(state, kFullHdH264); }
void BM_FfmpegNull1080pH264(benchmark::State& state) { FfmpegNull(state, kFullHdH264); }
void BM_IntakeLayerDecode2160pHevc(benchmark::State& state) { LayerDecode(state, kUhdHevc); }
void BM_FfmpegNull2160pHevc(benchmark::State& state) { FfmpegNull(state, kUhdHevc); }

// Eight channels decode the 1080p25 file side by side; slowestFps must stay above 25.
void BM_IntakeLayerEightChannels1080p25(benchmark::State& state)
{
    const std::string path = PathOf(kFullHdH264);
    double slowestFps = 0;
    long pictures = 0;
    for (auto _ : state) {
        std::vector<double> channelFps(kChannels, 0.0);
        std::vector<std::thread> channels;
        for (int channel = 0; channel < kChannels; ++channel) {
            channels.emplace_back([&, channel] {
                const auto started = std::chrono::steady_clock::now();
                const PictureCounter counter = DecodeThroughLayer(path, kFullHdH264.codec);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
                channelFps[channel] = counter.pictures / took.count();
            });
        }
        for (std::thread& channel : channels)
            channel.join();
        slowestFps = *std::min_element(channelFps.begin(), channelFps.end());
        pictures += static_cast<long>(kChannels) * kFullHdH264.Frames();
    }
    state.counters["slowestFps"] = slowestFps;
    state.counters["realTime"] = slowestFps / kChannelFps;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}

// Three 2160p channels open one after the other, as a user adds them: the first has all the
// cores to itself until the others come, then each keeps its share of them.
void BM_IntakeLayerThreeChannels2160pHevc(benchmark::State& state)
{
    const std::string path = PathOf(kUhdHevcKeys);
    std::vector<int> threadsAllOpen(kUhdChannels, 0);
    double slowestFps = 0;
    for (auto _ : state) {
        std::atomic<int> opened{0};
        std::atomic<int> finished{0};
        std::vector<double> channelFps(kUhdChannels, 0.0);
        std::vector<std::thread> channels;
        for (int channel = 0; channel < kUhdChannels; ++channel) {
            while (opened.load() < channel)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            channels.emplace_back([&, channel] {
                bool counted = false;
                const auto sample = [&](const CFfmpegDecoder& decoder) {
                    if (!std::exchange(counted, true))
                        opened.fetch_add(1);
                    if (opened.load() == kUhdChannels && finished.load() == 0)
                        threadsAllOpen[channel] = decoder.Threads();
                };
                const auto started = std::chrono::steady_clock::now();
                const PictureCounter counter = DecodeThroughLayer(path, kUhdHevcKeys.codec, sample);
                finished.fetch_add(1);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
                channelFps[channel] = counter.pictures / took.count();
            });
        }
        for (std::thread& channel : channels)
            channel.join();
        slowestFps = *std::min_element(channelFps.begin(), channelFps.end());
    }
    for (int channel = 0; channel < kUhdChannels; ++channel)
        state.counters["threadsChannel" + std::to_string(channel + 1)] = threadsAllOpen[channel];
    state.counters["slowestFps"] = slowestFps;
    state.counters["cores"] = std::thread::hardware_concurrency();
}

// Each layer run is followed at once by its ffmpeg run, so both see the same machine load.
BENCHMARK(BM_IntakeLayerDecode1080pH264)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_FfmpegNull1080pH264)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_IntakeLayerDecode2160pHevc)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_FfmpegNull2160pHevc)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_IntakeLayerEightChannels1080p25)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_IntakeLayerThreeChannels2160pHevc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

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
