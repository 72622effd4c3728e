// Cutting and reducing rectangles of grey pictures.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "image/graypixels.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {

// Copies the rect row by row into a new grey picture whose rows are exactly rect.Width() bytes
// apart; a rect that fails RectInside gives null before any pixel is read.
std::unique_ptr<CLprImage> GetRectFromGrayImage(const CLprImage& image, const CLprRect& rect) {
    if (!RectInside(image, rect)) {
        return nullptr;
    }
    const int width = rect.Width();
    auto cut = CLprImage::CreateGray(width, rect.Height());
    for (int i = 0; i < rect.Height(); ++i) {
        // Source rows are image.stride0 apart and start rect.left bytes in, so each memcpy moves
        // one whole row of the rect.
        std::memcpy(cut->plane0 + static_cast<std::ptrdiff_t>(i) * width,
                    GrayRow(image, rect.top + i) + rect.left, static_cast<std::size_t>(width));
    }
    return cut;
}

std::unique_ptr<CLprImage> GetSubsampledRect(const CLprImage& image, const CLprRect& rect, int step) {
    if (step <= 0 || !RectInside(image, rect)) {
        return nullptr;
    }
    // The output keeps floor(extent / step) samples, so a trailing partial step is dropped: a
    // 10-wide rect with step 3 gives 3 columns, read at offsets 0, 3 and 6. The last offset,
    // (width - 1) * step, always stays inside the rect.
    const int width = static_cast<int>(static_cast<float>(rect.Width()) / static_cast<float>(step));
    const int height = static_cast<int>(static_cast<float>(rect.Height()) / static_cast<float>(step));
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto out = CLprImage::CreateGray(width, height);
    for (int i = 0; i < height; ++i) {
        const std::uint8_t* source = GrayRow(image, rect.top + i * step) + rect.left;
        std::uint8_t* target = out->plane0 + static_cast<std::ptrdiff_t>(i) * width;
        for (int j = 0; j < width; ++j) {
            target[j] = source[j * step];
        }
    }
    return out;
}

std::unique_ptr<CLprImage> GetScaledRect(const CLprImage& image, const CLprRect& rect, float k) {
    if (!(k > 0.0f) || !std::isfinite(k) || !RectInside(image, rect)) {
        return nullptr;
    }
    // A k below 1 enlarges: a 10-wide rect with k = 0.4 gives 25 columns, and column 24 reads
    // source offset trunc(9.6) = 9.
    const float width = std::trunc(static_cast<float>(rect.Width()) / k);
    // Both limits are tested while the sizes are still floats, so the casts to int below only see
    // values in range.
    if (width > kMaxScaledWidth) {
        return nullptr;
    }
    const float height = std::trunc(static_cast<float>(rect.Height()) / k);
    if (height > kMaxScaledHeight || width < 1.0f || height < 1.0f) {
        return nullptr;
    }
    const int outWidth = static_cast<int>(width);
    const int outHeight = static_cast<int>(height);
    // Rounding of rect / k can never make a sample leave the rect.
    const auto sourceOffset = [k](int index, int extent) {
        return std::min(static_cast<int>(static_cast<double>(k) * index), extent - 1);
    };
    auto out = CLprImage::CreateGray(outWidth, outHeight);
    for (int i = 0; i < outHeight; ++i) {
        const std::uint8_t* source = GrayRow(image, rect.top + sourceOffset(i, rect.Height())) + rect.left;
        std::uint8_t* target = out->plane0 + static_cast<std::ptrdiff_t>(i) * outWidth;
        for (int j = 0; j < outWidth; ++j) {
            target[j] = source[sourceOffset(j, rect.Width())];
        }
    }
    return out;
}

std::unique_ptr<CLprImage> GetThirdRect(const CLprImage& image, const CLprRect& rect) {
    constexpr int kBlock = 3;
    if (!RectInside(image, rect)) {
        return nullptr;
    }
    // Integer division drops the columns and rows past the last whole 3 x 3 block: a 10 x 7 rect
    // gives 3 x 2 output pixels.
    const int width = rect.Width() / kBlock;
    const int height = rect.Height() / kBlock;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto out = CLprImage::CreateGray(width, height);
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            int sum = 0;
            for (int dy = 0; dy < kBlock; ++dy) {
                const std::uint8_t* source =
                    GrayRow(image, rect.top + i * kBlock + dy) + rect.left + j * kBlock;
                sum += source[0] + source[1] + source[2];
            }
            // The nine-pixel sum is at most 2295, and the division truncates, so a block summing
            // to 2000 becomes 222.
            out->plane0[static_cast<std::ptrdiff_t>(i) * width + j] =
                static_cast<std::uint8_t>(sum / (kBlock * kBlock));
        }
    }
    return out;
}

// Unlike the other cuts, this one does not require the rect to lie inside the picture; each sample
// is checked on its own instead.
std::unique_ptr<CLprImage> GetRotateRectFromGrayImage(const CLprImage& image, const CLprRect& rect,
                                                      float angle) {
    const int width = rect.Width();
    const int height = rect.Height();
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto out = CLprImage::CreateGray(width, height);
    // A picture without pixels still gives an output of the rect's size, left as CreateGray made
    // it.
    if (!HasPixels(image)) {
        return out;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float cx = static_cast<float>(rect.left + rect.right) * 0.5f;
    const float cy = static_cast<float>(rect.top + rect.bottom) * 0.5f;
    // The bilinear neighbourhood (x0..x0 + 1, y0..y0 + 1) must lie in the picture; x0 is x
    // truncated toward zero, so x in (-1, 0) still samples column 0.
    const float xLimit = static_cast<float>(image.stride0 - 1);
    const float yLimit = static_cast<float>(image.height - 1);
    for (int i = 0; i < height; ++i) {
        // t and m are the output pixel's offsets from the output centre; turning them by the angle
        // and adding the rect centre gives the source point. At angle 0, with left 10 and right
        // 20, j = 0 gives t = -5 and x = 10, and row i gives y = top + i.
        const float m = static_cast<float>(i) - static_cast<float>(height) * 0.5f;
        std::uint8_t* target = out->plane0 + static_cast<std::ptrdiff_t>(i) * width;
        for (int j = 0; j < width; ++j) {
            const float t = static_cast<float>(j) - static_cast<float>(width) * 0.5f;
            const float x = c * t + s * m + cx;
            const float y = c * m - s * t + cy;
            // The test is written as a negated conjunction, so NaN coordinates are skipped as
            // well.
            if (!(x > -1.0f && x < xLimit && y > -1.0f && y < yLimit)) {
                continue;
            }
            const int x0 = static_cast<int>(x);
            const int y0 = static_cast<int>(y);
            const float dx = x - static_cast<float>(x0);
            const float dy = y - static_cast<float>(y0);
            const float q = dx * dy;
            const std::uint8_t* row0 = GrayRow(image, y0) + x0;
            const std::uint8_t* row1 = row0 + image.stride0;
            // These are the bilinear products expanded with q = dx * dy. With dx = 0.25 and dy =
            // 0.5 they are 0.375, 0.125, 0.375 and 0.125 for row0[0], row0[1], row1[0] and
            // row1[1]; the value is then truncated, not rounded.
            const float value =
                row0[1] * (dx - q) + row0[0] * (q + 1.0f - dx - dy) + row1[0] * (dy - q) + row1[1] * q;
            // Just left of column 0 or above row 0 the weights leave 0..1 and so may the value.
            target[j] = ClampToByte(static_cast<int>(value));
        }
    }
    return out;
}

}  // namespace Kesto::razovu::math
