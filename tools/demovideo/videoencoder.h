#pragma once

#include <QImage>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace Kesto::tools {

// Writes pictures as an H.264 video file (the container follows the file name, e.g. ".mp4") through
// libavcodec and libavformat: the kind of file the video intake plays.
class CVideoEncoder {
public:
    // Opens the file for pictures of the given even size and frame rate; null with error filled
    // when the encoder or the file cannot be opened.
    static std::unique_ptr<CVideoEncoder> Open(const std::string& path, int width, int height, int fps,
                                               std::string& error);
    ~CVideoEncoder();

    CVideoEncoder(const CVideoEncoder&) = delete;
    CVideoEncoder& operator=(const CVideoEncoder&) = delete;

    // Encodes one picture of the opened size (any format QImage converts to 32-bit RGB).
    bool WriteFrame(const QImage& picture, std::string& error);
    // Drains the encoder and completes the file; false when the file is incomplete.
    bool Finish(std::string& error);

private:
    CVideoEncoder() = default;
    bool Drain(std::string& error);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int streamIndex_ = 0;
    long long nextPts_ = 0;
};

}  // namespace Kesto::tools
