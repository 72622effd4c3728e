#include "samplemaker.h"

#include <algorithm>
#include <cmath>

#include "frameseed.h"
#include "image/imagetoolbox.h"
#include "lpreval/scoring.h"

namespace Kesto::tools {

namespace {

// Plates wider than this many heights are one-row plates.
constexpr double kOneRowAspect = 2.5;
constexpr double kPositiveShift = 0.04;
constexpr double kPositiveScale = 0.06;
constexpr int kMaxNegativeTries = 50;
// Behind earlier stages few windows survive (a few in ten thousand after two stages): try many
// per frame, since trying a window costs far less than making a frame, and keep more of them.
constexpr int kMinedNegativeTries = 4000;
constexpr int kMinedNegativesPerFrame = 40;
// A chain that refuses nearly everything must not keep the maker busy for ever.
constexpr uint64_t kMaxFramesPerSample = 50;

std::unique_ptr<razovu::CLprImage> GreyFrame(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    auto image = razovu::CLprImage::CreateGray(grey.width(), grey.height());
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), image->plane0 + static_cast<std::size_t>(y) * grey.width());
    return image;
}

bool IsWanted(const SPlateLabel& plate, int rows)
{
    const bool oneRow = plate.width > kOneRowAspect * plate.height;
    return oneRow == (rows == 1);
}

}  // namespace

CSampleMaker::CSampleMaker(const SSampleSettings& settings, const CPlateFonts& fonts,
                           const CBackgroundSource& backgrounds)
    : settings_(settings), texts_(std::make_unique<CPlateTextGenerator>(settings.location))
{
    const SFrameSettings frame{640, 360, 130, 260};
    frames_ = std::make_unique<CFrameGenerator>(frame, *texts_, backgrounds, fonts);
}

CSampleMaker::~CSampleMaker() = default;

STrainingSet CSampleMaker::Make(int positives, int negatives, uint64_t setSeed, const CStageChain& earlier) const
{
    STrainingSet set;
    const bool mining = !earlier.Empty();
    auto addSample = [&](const razovu::CLprImage& frame, const SBox& box, std::vector<CIntegralSample>& out) {
        const razovu::CLprRect rect(static_cast<int32_t>(box.left), static_cast<int32_t>(box.top),
                                    static_cast<int32_t>(box.left + box.width), static_cast<int32_t>(box.top + box.height));
        if (rect.left < 0 || rect.top < 0 || rect.right >= frame.width || rect.bottom >= frame.height ||
            rect.Width() < settings_.width / 2 || rect.Height() < settings_.height / 2)
            return;
        const auto cut = razovu::math::GetRectFromGrayImage(frame, rect);
        const auto sample = cut ? razovu::math::ResizeGrayImage(*cut, settings_.width, settings_.height) : nullptr;
        if (!sample || sample->stride0 != settings_.width)
            return;
        if (settings_.contrastDeviation > 0)
            razovu::math::NormalizeContrast(sample->plane0, settings_.width, settings_.height, settings_.contrastMean,
                                            settings_.contrastDeviation);
        CIntegralSample integral(sample->plane0, settings_.width, settings_.height);
        if (earlier.Passes(integral))
            out.push_back(std::move(integral));
    };
    const uint64_t maxFrames = kMaxFramesPerSample * static_cast<uint64_t>(positives + negatives);
    for (uint64_t index = 0; (static_cast<int>(set.positives.size()) < positives ||
                              static_cast<int>(set.negatives.size()) < negatives) && index < maxFrames;
         ++index) {
        const uint64_t seed = FrameSeed(setSeed, index);
        const SSyntheticFrame frame = frames_->Generate(seed);
        const auto grey = GreyFrame(frame.picture);
        CSeededRandom random(seed ^ 0x5A5A5A5AULL);
        std::vector<SBox> plates;
        for (const SPlateLabel& plate : frame.plates)
            plates.push_back({double(plate.left), double(plate.top), double(plate.width), double(plate.height)});
        for (const SPlateLabel& plate : frame.plates) {
            if (static_cast<int>(set.positives.size()) >= positives || !IsWanted(plate, settings_.rows))
                continue;
            const double scale = 1.0 + random.Range(-kPositiveScale, kPositiveScale);
            const double width = plate.width * scale;
            const double height = plate.height * scale;
            const SBox box{plate.left + (plate.width - width) / 2 + random.Range(-kPositiveShift, kPositiveShift) * plate.width,
                           plate.top + (plate.height - height) / 2 + random.Range(-kPositiveShift, kPositiveShift) * plate.height,
                           width, height};
            addSample(*grey, box, set.positives);
        }
        const double aspect = static_cast<double>(settings_.width) / settings_.height;
        const int maxTries = mining ? kMinedNegativeTries : kMaxNegativeTries;
        for (int wanted = mining ? kMinedNegativesPerFrame : 2, tries = 0; wanted > 0 && tries < maxTries &&
                                        static_cast<int>(set.negatives.size()) < negatives;
             ++tries) {
            const SPlateLabel& near = frame.plates[static_cast<std::size_t>(random.Int(0, int(frame.plates.size()) - 1))];
            const double width = near.width * random.Range(0.6, 1.6);
            const double height = width / aspect * random.Range(0.8, 1.25);
            SBox box{random.Range(0.0, grey->width - width), random.Range(0.0, grey->height - height), width, height};
            if (tries % 2 == 0) {
                // Shifted half off the plate, sideways or up and down onto the car.
                const bool sideways = random.Chance(0.5);
                box.left = near.left + (sideways ? random.Range(0.5, 1.0) * (random.Chance(0.5) ? 1 : -1) * near.width : 0.0);
                box.top = near.top + (sideways ? 0.0 : random.Range(0.7, 2.0) * (random.Chance(0.5) ? 1 : -1) * near.height);
            }
            const bool taken = std::any_of(plates.begin(), plates.end(), [&](const SBox& plate) { return Matches(box, plate); });
            if (taken)
                continue;
            const std::size_t before = set.negatives.size();
            addSample(*grey, box, set.negatives);
            wanted -= set.negatives.size() > before ? 1 : 0;
        }
    }
    return set;
}

}  // namespace Kesto::tools
