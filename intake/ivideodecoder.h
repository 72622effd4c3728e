#pragma once
// A decoder for one codec; pictures come back through the output callback, as packed I420.

#include <cstddef>
#include <cstdint>

class CVideoFrame;

class IVideoDecoder {
public:
    // data/size are valid only during the call; the result is the frame callback's.
    using OutputCallback = bool (*)(const uint8_t* data, size_t size, int width, int height, int format, void* user);

    virtual ~IVideoDecoder() = default;
    virtual bool init(OutputCallback output, void* user) = 0;
    // A frame without data (the end of a stream) hands out every picture the decoder still
    // holds back; frames after it start afresh.
    virtual void decode(const CVideoFrame& frame) = 0;
};
