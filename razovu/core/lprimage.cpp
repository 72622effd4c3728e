/*
 * Manages 8-bit picture planes. The constructor wraps planes without copying, CreateGray and Clone
 * allocate planes the new image owns, and Release, also run by the destructor, frees only the
 * owned planes. SaveToFile writes plane 0 as a grey PNG through libpng, tearing down the file
 * handle and PNG structures on every path.
 */
#include "core/lprimage.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image/imagetoolbox.h"

namespace Kesto::razovu {

namespace {

// A null plane stays null. Otherwise stride x height bytes are copied, with a negative stride or
// height counted as 0; for example, stride 104 and height 22 copy 2288 bytes.
uint8_t* CopyPlane(const uint8_t* source, int32_t stride, int32_t height) {
    if (source == nullptr) {
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(std::max(stride, 0)) * static_cast<size_t>(std::max(height, 0));
    auto* copy = new uint8_t[bytes];
    std::memcpy(copy, source, bytes);
    return copy;
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};


// libpng reports errors through longjmp; this function keeps no object with a destructor
// alive across that jump.
bool WriteGrayPng(FILE* file, const uint8_t* samples, int32_t width, int32_t height, int32_t stride) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when libpng jumps back on an error, and that path destroys whatever
    // structures exist.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        png_write_row(png, samples + static_cast<size_t>(y) * static_cast<size_t>(stride));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

CLprImage::CLprImage(uint8_t* p0, uint8_t* p1, int32_t w, int32_t h, int32_t s0, int32_t s1, int32_t attr,
                     bool owns0, bool owns1, int32_t f0, int32_t f1)
    : plane0(p0),
      plane1(p1),
      width(w),
      height(h),
      stride0(s0),
      stride1(s1),
      attribute(attr),
      ownsPlane0(owns0),
      ownsPlane1(owns1),
      format0(f0),
      format1(f1) {}

std::unique_ptr<CLprImage> CLprImage::CreateGray(int32_t w, int32_t h) {
    const size_t bytes = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0));
    // The () value-initialises the array, so every sample starts at 0.
    auto* samples = new uint8_t[bytes]();
    return std::make_unique<CLprImage>(samples, nullptr, w, h, w, 0, 0, true, true, kLibraryFormat, kLibraryFormat);
}

CLprImage::~CLprImage() {
    Release();
}

float CLprImage::NormalizeContrast(int targetMean, int targetDeviation) {
    if (plane0 == nullptr || width <= 0 || height <= 0) {
        return 0.0f;
    }
    return math::NormalizeContrast(plane0, width, height, targetMean, targetDeviation);
}

std::unique_ptr<CLprImage> CLprImage::Clone() const {
    // The copies sit in unique_ptr until the image holding them exists, so a failed allocation
    // frees them. release then hands ownership to the clone, whose formats are kLibraryFormat
    // whatever the source had.
    std::unique_ptr<uint8_t[]> copy0(CopyPlane(plane0, stride0, height));
    std::unique_ptr<uint8_t[]> copy1(CopyPlane(plane1, stride1, height));
    auto clone = std::make_unique<CLprImage>(copy0.get(), copy1.get(), width, height, stride0, stride1, attribute,
                                             true, true, kLibraryFormat, kLibraryFormat);
    copy0.release();
    copy1.release();
    return clone;
}

void CLprImage::Release() {
    // Planes are nulled after freeing, so a second call only zeroes again, as delete[] on null
    // does nothing.
    width = 0;
    height = 0;
    stride0 = 0;
    stride1 = 0;
    attribute = 0;
    if (ownsPlane0) {
        delete[] plane0;
    }
    if (ownsPlane1) {
        delete[] plane1;
    }
    plane0 = nullptr;
    plane1 = nullptr;
}

bool CLprImage::SaveToFile(const std::string& path) const {
    bool saved = false;
    // stride0 >= width keeps each row's width bytes inside its stride.
    if (plane0 != nullptr && width > 0 && height > 0 && stride0 >= width) {
        std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
        if (file != nullptr) {
            const bool written = WriteGrayPng(file.get(), plane0, width, height, stride0);
            // The file leaves the unique_ptr before fclose, so it is not closed twice. A failing
            // fclose counts, since buffered data may only be written then, and any failure removes
            // the partial file.
            const bool closed = std::fclose(file.release()) == 0;
            saved = written && closed;
            if (!saved) {
                std::remove(path.c_str());
            }
        }
    }
    if (!saved) {
        std::printf("can not save image %dx%d to %s\n", width, height, path.c_str());
    }
    return saved;
}

}  // namespace Kesto::razovu
