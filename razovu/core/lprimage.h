#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kesto::razovu {

// A picture of 8-bit samples in up to two planes. The image frees only the planes it owns.
class CLprImage {
public:
    static constexpr int32_t kLibraryFormat = 3;
    static constexpr int32_t kYuv420Format = 0;

    uint8_t* plane0 = nullptr;
    uint8_t* plane1 = nullptr;  // U plane followed by V plane, or null
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride0 = 0;
    int32_t stride1 = 0;
    int32_t attribute = 0;
    bool ownsPlane0 = false;
    bool ownsPlane1 = false;
    int32_t format0 = kLibraryFormat;
    int32_t format1 = kLibraryFormat;

    CLprImage() = default;
    // Wraps the given planes; no sample is copied. Owned planes must come from new[].
    CLprImage(uint8_t* p0, uint8_t* p1, int32_t w, int32_t h, int32_t s0, int32_t s1, int32_t attr,
              bool owns0, bool owns1, int32_t f0, int32_t f1);
    // A grey picture of w x h that owns fresh, zeroed samples (stride = width).
    static std::unique_ptr<CLprImage> CreateGray(int32_t w, int32_t h);
    ~CLprImage();

    CLprImage(const CLprImage&) = delete;
    CLprImage& operator=(const CLprImage&) = delete;

    uint8_t* GetData() const { return plane0; }
    uint8_t* GetPlane1() const { return plane1; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t GetStride() const { return stride0; }

    // A new image owning copies of both planes (stride x height bytes of each present plane).
    std::unique_ptr<CLprImage> Clone() const;
    // Stretches the first width x height bytes of plane 0 (the whole picture when stride = width,
    // as for the library's own pictures) to the target mean and deviation; returns the deviation
    // measured before, 0 for a flat picture (which becomes all 0).
    float NormalizeContrast(int targetMean, int targetDeviation);
    // Frees the owned planes and zeroes sizes; safe to call more than once.
    void Release();
    // Writes plane 0 as a grey PNG file; false (and a line on standard output) when it cannot.
    bool SaveToFile(const std::string& path) const;
};

}  // namespace Kesto::razovu
