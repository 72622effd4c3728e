#include "detect/preparator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/lprtime.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {

namespace {

constexpr const char* kPrepareName = "Kesto::razovu::math::CPreparator::PreparePlate";
constexpr const char* kTuneName = "Kesto::razovu::math::CPreparator::DoLeftRightTune";

// The output picture leaves room for a 40 % wider and higher plate than its base size.
constexpr float kTargetGrowth = 1.4f;
// Columns kept on each side of the symbol columns.
constexpr int kTuneMargin = 10;

// Left-right tuning.
constexpr int kResonanceReach = 4;            // the stroke filter spans x - 4 .. x + 3
constexpr float kExtremumShare = 0.25f;       // of the strongest response
constexpr float kPairDistanceShare = 0.35f;   // of the width: strokes further apart are not paired
constexpr int kPairSpread = 20;               // columns credited from each stroke of a pair
constexpr float kHistogramShare = 0.05f;      // of the histogram's peak
constexpr float kBoundsMarginShare = 0.03f;   // of the width
constexpr int kEdgeSnap = 10;                 // bounds this close to an edge snap to it

int32_t Truncate(float value) {
    return static_cast<int32_t>(value);
}

unsigned long long Elapsed(uint64_t since) {
    return static_cast<unsigned long long>(GetTimeMs() - since);
}

struct Extremum {
    int x;
    float value;
};

// Response of every pixel to a dark stroke 4 pixels wide between light ones (weights
// +1 +1 -1 -1 -1 -1 +1 +1 over x - 4 .. x + 3); 0 where the filter does not fit.
std::vector<float> ResonanceMap(const uint8_t* bytes, int width, int height) {
    std::vector<float> map(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = bytes + static_cast<size_t>(y) * static_cast<size_t>(width);
        float* out = map.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = kResonanceReach; x <= width - 5; ++x) {
            out[x] = static_cast<float>(p[x - 4] + p[x - 3] - p[x - 2] - p[x - 1] - p[x] - p[x + 1] + p[x + 2] +
                                        p[x + 3]);
        }
    }
    return map;
}

// Per row, the local maxima of the map that reach a quarter of its largest value, by column.
std::vector<std::vector<Extremum>> FindExtremums(const std::vector<float>& map, int width, int height) {
    const float peak = std::max(0.0f, *std::max_element(map.begin(), map.end()));
    const float level = kExtremumShare * peak;
    std::vector<std::vector<Extremum>> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const float* r = map.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 1; x <= width - 2; ++x) {
            if (r[x] >= level && r[x] > r[x - 1] && r[x] > r[x + 1]) {
                rows[static_cast<size_t>(y)].push_back({x, r[x]});
            }
        }
    }
    return rows;
}

// Columns between strokes that lie close enough together to belong to one plate text.
std::vector<float> PairHistogram(const std::vector<std::vector<Extremum>>& rows, int width) {
    std::vector<float> histogram(static_cast<size_t>(width), 0.0f);
    const int maxDistance = Truncate(kPairDistanceShare * static_cast<float>(width));
    const auto credit = [&](int from, int to, float amount) {
        for (int x = from; x <= to; ++x) {
            histogram[static_cast<size_t>(x)] += amount;
        }
    };
    for (const std::vector<Extremum>& row : rows) {
        for (size_t a = 0; a < row.size(); ++a) {
            for (size_t b = a + 1; b < row.size() && row[b].x - row[a].x <= maxDistance; ++b) {
                const float amount = row[a].value + row[b].value;
                credit(row[a].x, std::min(row[a].x + kPairSpread, row[b].x), amount);
                credit(std::max(row[b].x - kPairSpread, row[a].x), row[b].x, amount);
            }
        }
    }
    return histogram;
}

// The longest run (the first on ties) of columns at or above 5 % of the histogram's peak. A run
// that reaches the last column counts too: symbols may touch the right edge of the picture.
void LongestRun(const std::vector<float>& histogram, int& start, int& end) {
    const float peak = std::max(0.0f, *std::max_element(histogram.begin(), histogram.end()));
    const float level = kHistogramShare * peak;
    start = end = -1;
    int bestLength = 0;
    int runStart = -1;
    const auto closeRun = [&](int last) {
        if (runStart >= 0 && last > 0 && last - runStart + 1 > bestLength) {
            start = runStart;
            end = last;
            bestLength = last - runStart + 1;
        }
        runStart = -1;
    };
    const int size = static_cast<int>(histogram.size());
    for (int x = 0; x < size; ++x) {
        if (histogram[static_cast<size_t>(x)] >= level) {
            runStart = runStart < 0 ? x : runStart;
        } else {
            closeRun(x - 1);
        }
    }
    closeRun(size - 1);
}

}  // namespace

CPreparator::CPreparator(CLprLogSink* sink, bool doResize, bool keepAspect)
    : CLprLoggable(sink), doResize_(doResize), keepAspect_(keepAspect) {}

void CPreparator::SetOffsets(float left, float right, float top, float bottom) {
    leftOffset_ = left;
    rightOffset_ = right;
    topOffset_ = top;
    bottomOffset_ = bottom;
}

void CPreparator::SetBaseSize(int32_t width, int32_t height) {
    baseWidth_ = width;
    baseHeight_ = height;
}

CLprRect CPreparator::CutRect(const CLprRect& plate, const CLprImage& frame) const {
    const auto width = static_cast<float>(plate.Width());
    const auto height = static_cast<float>(plate.Height());
    const int32_t bottom = Truncate(height * bottomOffset_ + static_cast<float>(plate.bottom) + 0.5f);
    const int32_t right = Truncate(width * rightOffset_ + static_cast<float>(plate.right) + 0.5f);
    const int32_t top = Truncate(static_cast<float>(plate.top) - height * topOffset_ + 0.5f);
    const int32_t left = Truncate(static_cast<float>(plate.left) - width * leftOffset_ + 0.5f);
    return CLprRect(std::max(left, 0), std::max(top, 0), std::min(right, frame.GetWidth()),
                    std::min(bottom, frame.GetHeight()));
}

LprResult CPreparator::PreparePlate(CLprPlateResult& plate, const CLprImage& frame) {
    const uint64_t t0 = GetTimeMs();
    TargetSize target{Truncate((kTargetGrowth + leftOffset_ + rightOffset_) * static_cast<float>(baseWidth_)),
                      Truncate((1.0f + topOffset_ + bottomOffset_) * static_cast<float>(baseHeight_) * kTargetGrowth)};
    CLprRect slantRect = plate.plateRect;
    const CLprRect cut = CutRect(plate.plateRect, frame);
    if (!cut.IsValid()) {
        LogCutFailure(cut);
        return kLprNoError;
    }
    if (keepAspect_) {
        if (plate.isSquare && plate.squarePartRect.IsValid()) {
            target.height = Truncate(static_cast<float>(target.height) * static_cast<float>(cut.Height()) /
                                     (static_cast<float>(plate.squarePartRect.Height()) *
                                      (topOffset_ + 1.0f + bottomOffset_)));
            slantRect = plate.squarePartRect;
        }
        target.width = Truncate(static_cast<float>(cut.Width()) * static_cast<float>(target.height) /
                                static_cast<float>(cut.Height()));
    }

    const float slant = GetPlateFi(frame, slantRect);
    LogMessage(kLevelDetail, kModulePrepare, "%s GetPlateFi time = {GetFi=%llu} ms", kPrepareName, Elapsed(t0));
    LogMessage(kLevelDetail, kModulePrepare,
               "%s width = %d, height = %d, offsets = left %5.3f right %5.3f top %5.3f bottom %5.3f", kPrepareName,
               baseWidth_, baseHeight_, static_cast<double>(leftOffset_), static_cast<double>(rightOffset_),
               static_cast<double>(topOffset_), static_cast<double>(bottomOffset_));
    LogMessage(kLevelDetail, kModulePrepare, "%s CUT %03dx%02d fi=%6.4f rect [ %3d x %3d at %3d %3d ]", kPrepareName,
               target.width, target.height, static_cast<double>(slant), cut.Width(), cut.Height(), cut.left, cut.top);
    plate.cutRect = cut;
    plate.slant = slant;

    const uint64_t rotationStart = GetTimeMs();
    std::unique_ptr<CLprImage> picture = GetRotateRectFromGrayImage(frame, cut, slant);
    LogMessage(kLevelDetail, kModulePrepare, "%s GetRotateRectFromGrayImage time = {RotatePlate=%llu} ms",
               kPrepareName, Elapsed(rotationStart));
    if (picture && doResize_) {
        picture = ResizeGrayImage(*picture, target.width, target.height);
    }
    plate.plateImage = std::move(picture);
    if (!plate.plateImage) {
        LogCutFailure(cut);
        return kLprNoError;
    }
    if (!TuneLeftRight(plate, frame, target)) {
        LogCutFailure(cut);
        return kLprNoError;
    }
    plate.sharpness = GetSharpness(*plate.plateImage);
    plate.contrast = GetContrast(*plate.plateImage);
    LogMessage(kLevelDetail, kModulePrepare, "%s resize + left right tune + sharpness = {PreparationOther=%llu} ms",
               kPrepareName, Elapsed(rotationStart));
    plate.prepareTimeMs = GetTimeMs() - t0;
    return kLprNoError;
}

bool CPreparator::TuneLeftRight(CLprPlateResult& plate, const CLprImage& frame, TargetSize target) {
    CLprImage& picture = *plate.plateImage;
    const int stride = picture.GetStride();
    int left = 0;
    int right = 0;
    DoLeftRightTune(picture.GetData(), stride, picture.GetHeight(), left, right);
    if (right <= left) {
        return true;
    }
    LogMessage(kLevelDetail, kModulePrepare, "Image cropped to %d - %d", left, right);
    int l = left - kTuneMargin;
    int r = right + kTuneMargin;
    if (plate.isSquare) {
        l = std::max(l, 0);
        r = r >= stride ? stride - 1 : r;
    }
    // Picture columns back to frame columns.
    const float k = static_cast<float>(plate.cutRect.Width()) / static_cast<float>(picture.GetWidth());
    const int32_t oldLeft = plate.cutRect.left;
    plate.cutRect.right = oldLeft + Truncate(static_cast<float>(r) * k);
    plate.cutRect.left = oldLeft + Truncate(static_cast<float>(l) * k);

    if (l >= 0 && r < stride) {
        plate.plateImage = GetRectFromGrayImage(picture, CLprRect(l, 0, r, picture.GetHeight()));
        return plate.plateImage != nullptr;
    }
    // The symbols reach beyond the picture: cut the wider rect from the frame again.
    plate.plateImage.reset();
    CLprRect recut = plate.cutRect;
    recut.left = std::max(recut.left, 0);
    recut.right = recut.right >= frame.GetStride() ? frame.GetStride() : recut.right;
    std::unique_ptr<CLprImage> again = GetRotateRectFromGrayImage(frame, recut, plate.slant);
    LogMessage(kLevelDetail, kModulePrepare, "%s Left or right is exceeding cutted image - do recut", kPrepareName);
    if (again && doResize_ && recut.Height() > 0) {
        const int32_t width = keepAspect_ ? Truncate(static_cast<float>(recut.Width()) *
                                                     static_cast<float>(target.height) /
                                                     static_cast<float>(recut.Height()))
                                          : target.width;
        again = ResizeGrayImage(*again, width, target.height);
    }
    plate.plateImage = std::move(again);
    return plate.plateImage != nullptr;
}

void CPreparator::LogCutFailure(const CLprRect& cut) {
    LogMessage(kLevelError, kModulePrepare, "%s - plate [ %3d %3d - %3d %3d ] can not be cutted", kPrepareName,
               cut.left, cut.top, cut.right, cut.bottom);
}

bool CPreparator::DoLeftRightTune(const uint8_t* bytes, int width, int height, int& left, int& right) {
    left = right = -1;
    if (bytes == nullptr || width <= 0 || height <= 0) {
        return true;
    }
    uint64_t start = GetTimeMs();
    const std::vector<float> map = ResonanceMap(bytes, width, height);
    const uint64_t resonanceMs = GetTimeMs() - start;
    start = GetTimeMs();
    const std::vector<std::vector<Extremum>> extremums = FindExtremums(map, width, height);
    const uint64_t extremumsMs = GetTimeMs() - start;
    start = GetTimeMs();
    int runStart = -1;
    int runEnd = -1;
    LongestRun(PairHistogram(extremums, width), runStart, runEnd);

    const int margin = Truncate(kBoundsMarginShare * static_cast<float>(width));
    left = runStart - margin >= kEdgeSnap ? runStart - margin : 0;
    right = runEnd + margin;
    const int roomRight = width - right;
    if (roomRight >= 0 && roomRight < kEdgeSnap) {
        right = width - 1;
    }
    LogMessage(kLevelDetail, kModulePrepare, "%s - {Resonance=%llu} ms, {GetExtremums=%llu} ms, {GetHist=%llu} ms",
               kTuneName, static_cast<unsigned long long>(resonanceMs), static_cast<unsigned long long>(extremumsMs),
               Elapsed(start));
    return true;
}

}  // namespace Kesto::razovu::math
