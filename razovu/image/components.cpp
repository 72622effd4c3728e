// Collecting blobs of a segmentation picture into symbol-candidate rectangles.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "image/segmentation.h"

namespace Kesto::razovu::math {
namespace {

// Only pixels of value 0 start a blob, and in FindBinaryComponents they are also the only pixels
// that join one.
constexpr std::uint8_t kForeground = 0;
// Neighbours in the flood fill join while their grey values differ by less than this.
constexpr int kMaxGreyStep = 20;
// A symbol blob is at most this many times wider than high.
constexpr int kMaxWidthToHeight = 3;
// The starting capacity of the run list; pictures with more runs still work, with the list growing
// as usual.
constexpr std::size_t kReservedRuns = 200;

// Bounding box and pixel count of one blob, widened as pixels or whole blobs join it.
struct Blob {
    int minX;
    int minY;
    int maxX;
    int maxY;
    int pixels;

    Blob(int x, int y) : minX(x), minY(y), maxX(x), maxY(y), pixels(1) {}

    void Add(int x, int y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        ++pixels;
    }

    void Absorb(const Blob& other) {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
        pixels += other.pixels;
    }

    // The spans exclude the end pixel: a blob 10 pixels wide and 4 high has spans 9 and 3 and
    // passes, since 9 <= 3 * 3, but at 11 wide it fails. A blob one row high passes the shape test
    // only if it is one column wide.
    bool IsSymbolCandidate() const {
        return pixels >= kMinComponentPixels && pixels <= kMaxComponentPixels &&
               maxX - minX <= kMaxWidthToHeight * (maxY - minY);
    }

    // The blob's box grown by one pixel on every side, kept within the picture.
    CLprRect Rect(int width, int height) const {
        // The right and bottom edges are clamped at width and height, one past the last pixel,
        // while the left and top edges stop at 0.
        return CLprRect(std::max(minX - 1, 0), std::max(minY - 1, 0), std::min(maxX + 1, width),
                        std::min(maxY + 1, height));
    }
};

// A null picture, a zero or negative size, or an empty output span makes both finders return 0
// without scanning.
bool CanCollect(const std::uint8_t* picture, int width, int height, std::span<CLprRect> out) {
    return picture != nullptr && width > 0 && height > 0 && !out.empty();
}

// Writes the rectangles of the candidate blobs, in order, up to the output's size.
int WriteCandidates(const std::vector<Blob>& blobs, int width, int height, std::span<CLprRect> out) {
    std::size_t written = 0;
    for (const Blob& blob : blobs) {
        // Candidates beyond the output's size are dropped, and the return value counts only the
        // rectangles written.
        if (written == out.size()) {
            break;
        }
        if (blob.IsSymbolCandidate()) {
            out[written++] = blob.Rect(width, height);
        }
    }
    return static_cast<int>(written);
}

class CPixelGrid {
public:
    CPixelGrid(const std::uint8_t* picture, int width, int height)
        : picture_(picture), width_(width), height_(height) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The row-major index is computed in size_t so that width times height cannot overflow int on
    // large pictures.
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int At(int x, int y) const { return picture_[Index(x, y)]; }
    std::size_t Size() const { return Index(0, height_); }

private:
    const std::uint8_t* picture_;
    int width_;
    int height_;
};

struct Point {
    int x;
    int y;
};

// Grows the blob seeded at (x, y) wave by wave, labelling its pixels with `label`.
Blob FloodFill(const CPixelGrid& grid, int x, int y, int label, std::vector<int>& labels,
               std::vector<Point>& wave, std::vector<Point>& nextWave) {
    // Each neighbour is compared with the pixel it was reached from, not with the seed, so a
    // gentle grey ramp can pull in pixels far from 0. The centre of each 3x3 window is skipped
    // because it already carries the label.
    Blob blob(x, y);
    labels[grid.Index(x, y)] = label;
    wave.assign(1, Point{x, y});
    while (!wave.empty()) {
        nextWave.clear();
        for (const Point p : wave) {
            const int value = grid.At(p.x, p.y);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = p.x + dx;
                    const int ny = p.y + dy;
                    if (!grid.Contains(nx, ny) || labels[grid.Index(nx, ny)] == label ||
                        std::abs(grid.At(nx, ny) - value) >= kMaxGreyStep) {
                        continue;
                    }
                    labels[grid.Index(nx, ny)] = label;
                    blob.Add(nx, ny);
                    nextWave.push_back(Point{nx, ny});
                }
            }
        }
        // Swapping lets both wave buffers keep their capacity from wave to wave and from blob to
        // blob.
        wave.swap(nextWave);
    }
    return blob;
}

}  // namespace

int FindConnectedComponents(const std::uint8_t* picture, int width, int height, std::span<CLprRect> out) {
    if (!CanCollect(picture, width, height, out)) {
        return 0;
    }
    const CPixelGrid grid(picture, width, height);
    // Label 0 means unvisited; blobs are numbered from 1, one above their index in blobs.
    std::vector<int> labels(grid.Size(), 0);
    std::vector<Blob> blobs;
    std::vector<Point> wave;
    std::vector<Point> nextWave;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (labels[grid.Index(x, y)] == 0 && grid.At(x, y) == kForeground) {
                const int label = static_cast<int>(blobs.size()) + 1;
                blobs.push_back(FloodFill(grid, x, y, label, labels, wave, nextWave));
            }
        }
    }
    return WriteCandidates(blobs, width, height, out);
}

int FindBinaryComponents(const std::uint8_t* picture, int width, int height, std::span<CLprRect> out) {
    if (!CanCollect(picture, width, height, out)) {
        return 0;
    }
    const CPixelGrid grid(picture, width, height);
    const auto isForeground = [&](int x, int y) {
        return grid.Contains(x, y) && grid.At(x, y) == kForeground;
    };

    // One record per vertical run, numbered column by column, top to bottom.
    std::vector<int> records(grid.Size(), -1);
    std::vector<Blob> runs;
    runs.reserve(kReservedRuns);
    // records holds -1 for background and a run's index for foreground. A foreground pixel
    // directly below another one joins that pixel's run.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!isForeground(x, y)) {
                continue;
            }
            // isForeground treats y - 1 = -1 as background, so a pixel in the top row always opens
            // a new run.
            if (isForeground(x, y - 1)) {
                const int run = records[grid.Index(x, y - 1)];
                records[grid.Index(x, y)] = run;
                runs[static_cast<std::size_t>(run)].Add(x, y);
            } else {
                records[grid.Index(x, y)] = static_cast<int>(runs.size());
                runs.emplace_back(x, y);
            }
        }
    }

    // Join runs touching the previous column; the lower-numbered record absorbs the other, and
    // the two columns still to be looked at are relabelled.
    const auto relabel = [&](int x, int from, int to) {
        // Only columns x - 1 and x are rewritten, because the merge pass reads records from the
        // current and previous columns only; older columns may keep the absorbed number.
        for (int column = x - 1; column <= x; ++column) {
            for (int y = 0; y < height; ++y) {
                int& record = records[grid.Index(column, y)];
                if (record == from) {
                    record = to;
                }
            }
        }
    };
    // Column 0 has no left neighbour, so merging starts at column 1. Each pixel checks its left,
    // upper-left and lower-left neighbours, which together with the vertical runs joins pixels
    // touching at corners too.
    for (int x = 1; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!isForeground(x, y)) {
                continue;
            }
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                if (!isForeground(x - 1, ny)) {
                    continue;
                }
                const int own = records[grid.Index(x, y)];
                const int neighbour = records[grid.Index(x - 1, ny)];
                if (own == neighbour) {
                    continue;
                }
                // For example, if runs 2 and 5 touch, run 2 takes run 5's box and pixel count, and
                // records in these two columns reading 5 become 2. Because own is re-read on every
                // pass of the ny loop, later comparisons for this pixel see the new number.
                const int keep = std::min(own, neighbour);
                const int absorbed = std::max(own, neighbour);
                runs[static_cast<std::size_t>(keep)].Absorb(runs[static_cast<std::size_t>(absorbed)]);
                // The absorbed run stays in the list with no pixels, so WriteCandidates judges it
                // only by that count.
                runs[static_cast<std::size_t>(absorbed)].pixels = 0;
                relabel(x, absorbed, keep);
            }
        }
    }
    return WriteCandidates(runs, width, height, out);
}

}  // namespace Kesto::razovu::math
