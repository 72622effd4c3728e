/*
 * Degrades a 32-bit RGB picture in place with repeatable filters: a separable box blur inside a
 * rectangle, grain, a gamma curve and a grey night look. ApplyCameraLook draws from one
 * CSeededRandom in a fixed order: the night check, then the gamma check, then the noise level,
 * then the grain of each pixel. So the same seed gives the same picture. ForEachPixel reads scan
 * lines as QRgb arrays, which relies on the RGB32 format.
 */
#include "picturefilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Kesto::tools {

namespace {

// Share of pictures that get the night look. With the gamma chance below, about 0.85 × 0.6 = 51 %
// of all pictures get a gamma.
constexpr double kNightChance = 0.15;
// Of the day pictures, this many get a gamma.
constexpr double kGammaChance = 0.6;

// Runs fn over the RGB channels of every pixel of region.
template <typename Fn>
void ForEachPixel(QImage& picture, const QRect& region, Fn fn)
{
    // Bottom and right are inclusive, as QRect's bottom() and right() are. There is no clipping
    // here, and every caller passes picture.rect().
    for (int y = region.top(); y <= region.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = region.left(); x <= region.right(); ++x)
            fn(line[x]);
    }
}

// Maps each channel through a 256-entry table, so ApplyGamma calls pow 256 times instead of once
// per channel of every pixel.
void ApplyTable(QImage& picture, const std::array<uint8_t, 256>& table)
{
    ForEachPixel(picture, picture.rect(), [&](QRgb& pixel) {
        pixel = qRgb(table[qRed(pixel)], table[qGreen(pixel)], table[qBlue(pixel)]);
    });
}

// One box pass of half-width radius over a line of pixels stored step apart.
void BoxPass(QRgb* first, int count, int step, int radius, std::vector<QRgb>& scratch)
{
    // The line is copied first because the running sum reads pixels ahead of and behind the output
    // being written. Writing in place would feed blurred values back into the sum.
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = first[i * step];
    std::array<int, 3> sum{};
    // Indices past either end are clamped to the edge pixel. With radius 2, the first output
    // averages pixel 0 three times plus pixels 1 and 2.
    auto at = [&](int i) { return scratch[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    // Seeds the window sum centred on index 0.
    for (int i = -radius; i <= radius; ++i) {
        sum[0] += qRed(at(i));
        sum[1] += qGreen(at(i));
        sum[2] += qBlue(at(i));
    }
    const int window = 2 * radius + 1;
    for (int i = 0; i < count; ++i) {
        // Integer division truncates, so each average rounds down.
        first[i * step] = qRgb(sum[0] / window, sum[1] / window, sum[2] / window);
        // Slides the window: adds the pixel entering at i+radius+1 and drops the one at i-radius,
        // giving the sum for i+1 without summing the whole window again.
        const QRgb in = at(i + radius + 1);
        const QRgb out = at(i - radius);
        sum[0] += qRed(in) - qRed(out);
        sum[1] += qGreen(in) - qGreen(out);
        sum[2] += qBlue(in) - qBlue(out);
    }
}

}  // namespace

void BlurRegion(QImage& picture, const QRect& region, double sigma)
{
    // Two passes of a box of width w have the variance (w * w - 1) / 6.
    const int radius = static_cast<int>(std::lround((std::sqrt(6.0 * sigma * sigma + 1.0) - 1.0) / 2.0));
    // With sigma 2 the radius is (sqrt(25)-1)/2 = 2, a window of 5 pixels. The region is clipped,
    // so a box partly outside the picture is accepted.
    const QRect area = region.intersected(picture.rect());
    // A sigma of 0.5 gives (sqrt(2.5)-1)/2 ≈ 0.29, which rounds to radius 0 and leaves the picture
    // unchanged.
    if (radius < 1 || area.isEmpty())
        return;
    // Pixels per scan line, which can exceed the width when lines are padded; stepping by it walks
    // down a column.
    const int stride = static_cast<int>(picture.bytesPerLine() / sizeof(QRgb));
    std::vector<QRgb> scratch;
    // Rows then columns, twice over, so each direction gets the two box passes that the variance
    // formula assumes.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y)) + area.left();
            BoxPass(line, area.width(), 1, radius, scratch);
        }
        for (int x = area.left(); x <= area.right(); ++x) {
            auto* column = reinterpret_cast<QRgb*>(picture.scanLine(area.top())) + x;
            BoxPass(column, area.height(), stride, radius, scratch);
        }
    }
}

void AddNoise(QImage& picture, double sigma, CSeededRandom& random)
{
    // Sum of four uniforms, scaled to unit deviation: cheap and close enough to a Gaussian.
    const double scale = sigma * std::sqrt(3.0);
    ForEachPixel(picture, picture.rect(), [&](QRgb& pixel) {
        // The same delta goes to all three channels, so the grain changes brightness only. Each
        // channel is clamped to 0..255 afterwards.
        const double grain = (random.Unit() + random.Unit() + random.Unit() + random.Unit() - 2.0) * scale;
        const int delta = static_cast<int>(std::lround(grain));
        pixel = qRgb(std::clamp(qRed(pixel) + delta, 0, 255), std::clamp(qGreen(pixel) + delta, 0, 255),
                     std::clamp(qBlue(pixel) + delta, 0, 255));
    });
}

void ApplyGamma(QImage& picture, double gamma)
{
    // Entry L is round(255 × (L/255)^gamma). Gamma 2 maps 128 to round(255 × 0.252) = 64, while 0
    // and 255 stay fixed.
    std::array<uint8_t, 256> table{};
    for (int level = 0; level < 256; ++level)
        table[static_cast<std::size_t>(level)] =
            static_cast<uint8_t>(std::lround(255.0 * std::pow(level / 255.0, gamma)));
    ApplyTable(picture, table);
}

void MakeNightLook(QImage& picture, double darkness)
{
    // Darkness 1 scales grey by 0.4 and adds 12, so white becomes 114 and black becomes 12.
    // Darkness 0 keeps the grey level unchanged.
    const double gain = 1.0 - 0.6 * darkness;
    const double lift = 12.0 * darkness;
    ForEachPixel(picture, picture.rect(), [&](QRgb& pixel) {
        // The weights 77, 150 and 29 sum to 256, so the shift by 8 divides by their total and
        // white stays 255.
        const int grey = (qRed(pixel) * 77 + qGreen(pixel) * 150 + qBlue(pixel) * 29) >> 8;
        const int level = std::clamp(static_cast<int>(lift + grey * gain), 0, 255);
        pixel = qRgb(level, level, level);
    });
}

void ApplyCameraLook(QImage& picture, double maxNoise, CSeededRandom& random)
{
    // Gamma is drawn only when the night look is not chosen, so the number of random draws depends
    // on the outcome.
    if (random.Chance(kNightChance))
        MakeNightLook(picture, random.Range(0.3, 1.0));
    else if (random.Chance(kGammaChance))
        ApplyGamma(picture, random.Range(0.7, 1.5));
    AddNoise(picture, random.Range(0.0, maxNoise), random);
}

}  // namespace Kesto::tools
