#pragma once
// A libavcodec decoder for one of our codec codes (H.264, H.265, MJPEG) that hands every
// picture out as packed I420. Pictures up to full HD decode on the calling thread; larger ones
// get FFmpeg's frame and slice threads, chosen from the size of the first frame and chosen again
// at the next key frame whenever a decoder has opened or closed since.

#include <atomic>
#include <cstdint>
#include <memory>

#include "i420packer.h"
#include "ivideodecoder.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class CFfmpegDecoder : public IVideoDecoder {
public:
    // Format code handed with every picture: packed I420 ("I420" as a little-endian four-cc).
    static constexpr int kFormatI420 = 0x30323449;

    static constexpr int kFullHdPixels = 1920 * 1080;

    // Null for a codec code we do not decode.
    static std::unique_ptr<CFfmpegDecoder> Create(int codec);
    // Threads for pictures of this size: one up to full HD, one more per further full HD of
    // pixels, never more than the cores shared out among the open decoders.
    static int ThreadsFor(int width, int height, int cores, int openDecoders);
    ~CFfmpegDecoder() override;

    bool init(OutputCallback output, void* user) override;
    void decode(const CVideoFrame& frame) override;
    // The decoding threads in use; 0 before the first frame.
    int Threads() const { return m_threads; }

private:
    explicit CFfmpegDecoder(int codecId);
    bool openContext(int threads);
    bool threadsDueFor(const CVideoFrame& frame) const;
    void chooseThreads(const CVideoFrame& frame);
    void deliverPictures();
    void drain();

    static void countOpenDecoders(int change);

    static std::atomic<int> s_openDecoders;
    // Grows whenever a decoder opens or closes: the cores are shared out again.
    static std::atomic<int64_t> s_sharingChanges;

    const int m_codecId;
    int m_threads = 0;
    // s_sharingChanges when the threads were chosen; -1 before the first frame.
    int64_t m_threadsChosenAt = -1;
    AVCodecContext* m_context = nullptr;
    AVPacket* m_plainPacket = nullptr;
    AVFrame* m_picture = nullptr;
    CI420Packer m_packer;
    OutputCallback m_output = nullptr;
    void* m_user = nullptr;
};
