#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "core/lprimage.h"

namespace Kesto::tools {

// A picture as the recognition service hands frames to the library: YUV 4:2:0 in one buffer
// (Y plane, then U, then V), wrapped without copying, formats 0 and 3.
class CYuvPicture {
public:
    enum class ERounding {
        kLibyuv,    // libyuv's fixed-point conversion: fast
        kPerPixel,  // each sample rounded from double precision: the frames the built-in models were
                    // trained on, kept so that retraining gives the same bytes
    };

    // Converts an RGB picture (full-range BT.601 levels); odd sizes lose their last row or column.
    explicit CYuvPicture(const QImage& picture, ERounding rounding = ERounding::kLibyuv);

    const razovu::CLprImage& Image() const { return *image_; }

private:
    std::vector<uint8_t> buffer_;
    std::unique_ptr<razovu::CLprImage> image_;
};

// The picture scaled by factor, its size rounded down to even numbers as 4:2:0 needs.
QImage ScaleToEvenSize(const QImage& picture, double factor);

}  // namespace Kesto::tools
