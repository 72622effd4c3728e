#pragma once
// Turns decoded pictures of any layout into one packed I420 buffer (Y, then U, then V, no row
// padding). Odd sizes are rounded up to even ones by repeating the last column and row. The
// buffer is kept between pictures, so a steady stream allocates nothing. Full-range pictures
// (MJPEG) leave in limited range like every other picture.

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVFrame;
struct SwsContext;

class CI420Packer {
public:
    CI420Packer() = default;
    ~CI420Packer();
    CI420Packer(const CI420Packer&) = delete;
    CI420Packer& operator=(const CI420Packer&) = delete;

    // False for a picture that cannot be converted.
    bool Pack(const AVFrame& picture);

    const uint8_t* Data() const { return m_buffer.data(); }
    size_t Size() const { return m_buffer.size(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    bool convert(const AVFrame& picture, uint8_t* y, uint8_t* u, uint8_t* v);
    // Full-range ("JPEG") samples to the limited range the renderer and the image helpers expect.
    void limitRange();
    void repeatLastColumnAndRow(int sourceWidth, int sourceHeight);

    std::vector<uint8_t> m_buffer;
    int m_width = 0;
    int m_height = 0;
    SwsContext* m_scaler = nullptr;
};
