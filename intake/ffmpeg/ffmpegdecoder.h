#pragma once
// A libavcodec decoder for one of our codec codes (H.264, H.265, MJPEG) that hands every
// picture out as packed I420.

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

    // Null for a codec code we do not decode.
    static std::unique_ptr<CFfmpegDecoder> Create(int codec, int threads);
    ~CFfmpegDecoder() override;

    bool init(OutputCallback output, void* user) override;
    void decode(const CVideoFrame& frame) override;

private:
    CFfmpegDecoder(int codecId, int threads);
    void deliverPictures();
    void drain();

    const int m_codecId;
    const int m_threads;
    AVCodecContext* m_context = nullptr;
    AVPacket* m_plainPacket = nullptr;
    AVFrame* m_picture = nullptr;
    CI420Packer m_packer;
    OutputCallback m_output = nullptr;
    void* m_user = nullptr;
};
