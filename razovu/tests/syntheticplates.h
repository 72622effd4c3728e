#pragma once
// Synthetic grey frames for the detection tests and benchmarks: a textured background with light
// plates carrying dark symbols, one-row or two-row, at any size and slant.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/lprimage.h"
#include "core/lprrect.h"
#include "core/lprzonesettings.h"

namespace Kesto::razovu::test {

struct DrawnPlate {
    int centreX;
    int centreY;
    int width;
    int height;
    double angle = 0.0;  // radians; positive turns the plate clockwise on screen (rows grow downwards)
    bool twoRows = false;
    std::string text = "AB1234CE";

    // Bounding rectangle of the turned plate in the frame.
    CLprRect Bounds() const {
        const double c = std::abs(std::cos(angle));
        const double s = std::abs(std::sin(angle));
        const double halfW = 0.5 * (width * c + height * s);
        const double halfH = 0.5 * (width * s + height * c);
        return CLprRect(static_cast<int>(std::floor(centreX - halfW)), static_cast<int>(std::floor(centreY - halfH)),
                        static_cast<int>(std::ceil(centreX + halfW)), static_cast<int>(std::ceil(centreY + halfH)));
    }
};

class SyntheticFrame {
public:
    static constexpr uint8_t kPlateGrey = 215;
    static constexpr uint8_t kInkGrey = 35;

    // A background of soft shading, noise and a few large blocks (bodies, windows, shadows).
    SyntheticFrame(int width, int height, uint32_t seed = 7) : image_(CLprImage::CreateGray(width, height)) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> noise(-18, 18);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int shade = 90 + (60 * x) / width + (40 * y) / height;
                Set(x, y, shade + noise(random));
            }
        }
        std::uniform_int_distribution<int> px(0, width - 1);
        std::uniform_int_distribution<int> py(0, height - 1);
        std::uniform_int_distribution<int> grey(20, 200);
        for (int block = 0; block < 12; ++block) {
            const int x0 = px(random);
            const int y0 = py(random);
            const int x1 = std::min(width, x0 + width / 6 + px(random) / 4);
            const int y1 = std::min(height, y0 + height / 8 + py(random) / 5);
            const int value = grey(random);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    Set(x, y, value + noise(random) / 2);
                }
            }
        }
    }

    // Draws the plate with 3 x 3 supersampling, so that slanted edges are smooth.
    void Draw(const DrawnPlate& plate) {
        const CLprRect bounds = plate.Bounds();
        const double c = std::cos(plate.angle);
        const double s = std::sin(plate.angle);
        for (int y = std::max(0, bounds.top); y < std::min(image_->height, bounds.bottom + 1); ++y) {
            for (int x = std::max(0, bounds.left); x < std::min(image_->width, bounds.right + 1); ++x) {
                int sum = 0;
                int inside = 0;
                for (int sy = 0; sy < 3; ++sy) {
                    for (int sx = 0; sx < 3; ++sx) {
                        const double dx = x + (sx + 0.5) / 3.0 - plate.centreX;
                        const double dy = y + (sy + 0.5) / 3.0 - plate.centreY;
                        // Back into the plate's own axes.
                        const double u = c * dx + s * dy + 0.5 * plate.width;
                        const double v = -s * dx + c * dy + 0.5 * plate.height;
                        if (u < 0 || v < 0 || u >= plate.width || v >= plate.height) {
                            continue;
                        }
                        sum += PlateSample(plate, u, v);
                        ++inside;
                    }
                }
                if (inside > 0) {
                    const int background = image_->plane0[static_cast<size_t>(y) * image_->width + x];
                    Set(x, y, (sum + background * (9 - inside)) / 9);
                }
            }
        }
    }

    const CLprImage& Image() const { return *image_; }
    CLprImage& Image() { return *image_; }

private:
    // 5 x 7 glyphs, one string per row.
    static const std::array<const char*, 7>& Glyph(char symbol) {
        static const std::array<const char*, 7> kGlyphs[] = {
            {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
            {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // 1
            {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},  // 2
            {" ### ", "#   #", "    #", "  ## ", "    #", "#   #", " ### "},  // 3
            {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},  // 4
            {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
            {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
            {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "},  // C
            {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
        };
        static const std::string kSymbols = "01234ABCE";
        const size_t index = kSymbols.find(symbol);
        return kGlyphs[index == std::string::npos ? 0 : index];
    }

    static bool GlyphInk(const std::string& text, double u, double v) {
        // Symbols sit in equal cells; the glyph fills 70 % of a cell's width.
        const double cell = 1.0 / static_cast<double>(text.size());
        const auto index = static_cast<size_t>(u / cell);
        const double inCell = (u - static_cast<double>(index) * cell) / cell;
        const double gx = (inCell - 0.15) / 0.7;
        if (index >= text.size() || gx < 0.0 || gx >= 1.0 || v < 0.0 || v >= 1.0) {
            return false;
        }
        const auto& glyph = Glyph(text[index]);
        return glyph[static_cast<size_t>(v * 7.0)][static_cast<size_t>(gx * 5.0)] == '#';
    }

    static int PlateSample(const DrawnPlate& plate, double u, double v) {
        const double border = std::max(1.0, plate.height / 22.0);
        if (u < border || v < border || u >= plate.width - border || v >= plate.height - border) {
            return kInkGrey + 30;
        }
        // Text area: from 6 % to 97 % of the width; rows of 70 % (one row) or two rows of 38 %.
        const double tu = (u / plate.width - 0.06) / 0.91;
        const double tv = v / plate.height;
        if (tu < 0.0 || tu >= 1.0) {
            return kPlateGrey;
        }
        bool ink = false;
        if (!plate.twoRows) {
            ink = GlyphInk(plate.text, tu, (tv - 0.15) / 0.7);
        } else {
            const size_t split = plate.text.size() / 2;
            ink = tv < 0.5 ? GlyphInk(plate.text.substr(0, split), tu, (tv - 0.08) / 0.38)
                           : GlyphInk(plate.text.substr(split), tu, (tv - 0.54) / 0.38);
        }
        return ink ? kInkGrey : kPlateGrey;
    }

    void Set(int x, int y, int value) {
        image_->plane0[static_cast<size_t>(y) * image_->width + x] = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }

    std::unique_ptr<CLprImage> image_;
};

// An enabled zone over the whole frame but its last row and column, which a zone may not touch.
inline CLprZoneSettings WholeFrameZone(const CLprImage& frame, uint32_t minPlateWidth = 130,
                                       int32_t maxPlateWidth = 300) {
    CLprZoneSettings zone;
    zone.zoneId = 1;
    zone.enabled = true;
    zone.minPlateWidth = minPlateWidth;
    zone.maxPlateWidth = maxPlateWidth;
    zone.roi = CLprPolygon(CLprRect(0, 0, frame.GetWidth() - 1, frame.GetHeight() - 1));
    return zone;
}

// True when `found` lies on the drawn plate: centres within a sixth of the plate's width and half
// its height, width between 3/4 and 3/2 of the plate's bounding width.
inline bool NearPlate(const CLprRect& found, const DrawnPlate& plate) {
    const CLprRect bounds = plate.Bounds();
    const double dx = std::abs((found.left + found.right) / 2.0 - plate.centreX);
    const double dy = std::abs((found.top + found.bottom) / 2.0 - plate.centreY);
    return dx <= bounds.Width() / 6.0 && dy <= bounds.Height() / 2.0 && found.Width() >= 0.75 * bounds.Width() &&
           found.Width() <= 1.5 * bounds.Width();
}

}  // namespace Kesto::razovu::test
