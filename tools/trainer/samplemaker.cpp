#include "samplemaker.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>

#include "areasumtable.h"
#include "finderstep.h"
#include "frameseed.h"
#include "image/imagetoolbox.h"
#include "libraryfactory.h"
#include "lpreval/scoring.h"
#include "lpreval/yuvpicture.h"
#include "platepreparer.h"
#include "roicandidates.h"

namespace Kesto::tools {

namespace {

// Plates wider than this many heights are one-row plates.
constexpr double kOneRowAspect = 2.5;
constexpr double kPositiveShift = 0.04;
constexpr double kPositiveScale = 0.06;
// A finder's window counts as the plate when it covers it this well; windows that overlap a
// plate less but would still be scored as finding it are neither positive nor negative.
constexpr double kCandidateOnPlate = 0.5;
constexpr int kNegativeTries = 50;
constexpr int kNegativesPerFrame = 2;
// Behind earlier stages few windows survive (a few in a hundred thousand after four stages): try
// many per frame, since trying a window from the frame's running sums costs far less than making
// a frame, and keep more of them.
constexpr int kMinedNegativeTries = 12000;
constexpr int kMinedNegativesPerFrame = 40;
// A chain that refuses nearly everything must not keep the maker busy for ever.
constexpr uint64_t kMaxFramesPerSample = 50;
constexpr uint64_t kMaxFrames = 30000;
constexpr int kFramesPerThreadAndBatch = 8;
// The finder's zone: the widths the detector is run with on real pictures.
constexpr int kZoneMinPlateWidth = 130;
constexpr int kZoneMaxPlateWidth = 1000;

bool IsOneRow(const SPlateLabel& plate)
{
    return plate.width > kOneRowAspect * plate.height;
}

SBox BoxOf(const razovu::CLprRect& rect)
{
    return {double(rect.left), double(rect.top), double(rect.Width()), double(rect.Height())};
}

SBox BoxOf(const SPlateLabel& plate)
{
    return {double(plate.left), double(plate.top), double(plate.width), double(plate.height)};
}

}  // namespace

// Makes the samples of one frame at a time; one per thread, since the frame painters and the
// library's finder keep state.
class CSampleMaker::CWorker {
public:
    CWorker(const CSampleMaker& maker, const CStageChain& earlier)
        : settings_(maker.settings_), finderStep_(maker.finderStep_), earlier_(earlier),
          frames_(maker.frame_, *maker.texts_, maker.backgrounds_, maker.fonts_)
    {
        if (settings_.roiCandidates)
            finder_ = std::make_unique<CRoiCandidates>(settings_.location, settings_.rows == 2);
        if (settings_.preparedPlates)
            preparer_ = std::make_unique<CPlatePreparer>(settings_.location);
    }

    STrainingSet Samples(uint64_t seed)
    {
        STrainingSet set;
        const SSyntheticFrame frame = frames_.Generate(seed);
        const CYuvPicture picture(frame.picture, CYuvPicture::ERounding::kPerPixel);
        CSeededRandom random(seed ^ 0x5A5A5A5AULL);
        AddJitteredPlates(picture.Image(), frame.plates, random, set.positives);
        if (finder_)
            AddFinderWindows(picture.Image(), frame.plates, set);
        AddRandomNegatives(picture.Image(), frame.plates, random, set.negatives);
        return set;
    }

private:
    bool IsWanted(const SPlateLabel& plate) const { return IsOneRow(plate) == (settings_.rows == 1); }

    // The window in whole pixels, or an empty rectangle when it leaves the frame or is too small.
    razovu::CLprRect Window(const razovu::CLprImage& frame, const SBox& box) const
    {
        const razovu::CLprRect rect(static_cast<int32_t>(box.left), static_cast<int32_t>(box.top),
                                    static_cast<int32_t>(box.left + box.width), static_cast<int32_t>(box.top + box.height));
        if (rect.left < 0 || rect.top < 0 || rect.right >= frame.width || rect.bottom >= frame.height ||
            rect.Width() < settings_.width / 2 || rect.Height() < settings_.height / 2)
            return {};
        return rect;
    }

    // Brings the picture to the contrast the filter's user does; its integral when the earlier stages pass it.
    std::optional<CIntegralSample> Prepared(std::uint8_t* picture) const
    {
        if (settings_.contrastDeviation > 0)
            razovu::math::NormalizeContrast(picture, settings_.width, settings_.height, settings_.contrastMean,
                                            settings_.contrastDeviation);
        CIntegralSample integral(picture, settings_.width, settings_.height);
        if (!earlier_.Passes(integral))
            return std::nullopt;
        return integral;
    }

    // The window as the filter's user sees it: cut by the detector, or prepared as a plate.
    std::unique_ptr<razovu::CLprImage> Picture(const razovu::CLprImage& frame, const razovu::CLprRect& rect) const
    {
        if (preparer_)
            return preparer_->Prepare(frame, rect, kZoneMinPlateWidth, kZoneMaxPlateWidth);
        return razovu::math::GetRectFromGrayImage(frame, rect);
    }

    // Cuts, scales and normalises the window as the filter's user does; kept when the earlier stages pass it.
    bool Add(const razovu::CLprImage& frame, const SBox& box, std::vector<CIntegralSample>& out) const
    {
        const razovu::CLprRect rect = Window(frame, box);
        if (rect.Width() <= 0)
            return false;
        const auto cut = Picture(frame, rect);
        const auto sample = cut ? razovu::math::ResizeGrayImage(*cut, settings_.width, settings_.height) : nullptr;
        if (!sample || sample->stride0 != settings_.width)
            return false;
        std::optional<CIntegralSample> integral = Prepared(sample->plane0);
        if (!integral)
            return false;
        out.push_back(std::move(*integral));
        return true;
    }

    // Add behind a quick look through the frame's running sums: most mined windows fail the first
    // stage, and only those that pass the quick look are cut again the library's way.
    bool AddIfLikely(const razovu::CLprImage& frame, const CAreaSumTable& sums, const SBox& box,
                     std::vector<CIntegralSample>& out)
    {
        const razovu::CLprRect rect = Window(frame, box);
        if (rect.Width() <= 0)
            return false;
        quickLook_.resize(static_cast<std::size_t>(settings_.width) * settings_.height);
        sums.Resample(rect, settings_.width, settings_.height, quickLook_.data());
        return Prepared(quickLook_.data()) && Add(frame, box, out);
    }

    void AddJitteredPlates(const razovu::CLprImage& frame, const std::vector<SPlateLabel>& plates,
                           CSeededRandom& random, std::vector<CIntegralSample>& positives) const
    {
        for (const SPlateLabel& plate : plates) {
            if (!IsWanted(plate))
                continue;
            Add(frame, finderStep_ ? JitteredAcrossStep(BoxOf(plate), *finderStep_, random) : JitteredAFewPercent(plate, random),
                positives);
        }
    }

    static SBox JitteredAFewPercent(const SPlateLabel& plate, CSeededRandom& random)
    {
        const double scale = 1.0 + random.Range(-kPositiveScale, kPositiveScale);
        const double width = plate.width * scale;
        const double height = plate.height * scale;
        return {plate.left + (plate.width - width) / 2 + random.Range(-kPositiveShift, kPositiveShift) * plate.width,
                plate.top + (plate.height - height) / 2 + random.Range(-kPositiveShift, kPositiveShift) * plate.height,
                width, height};
    }

    // One-row filters see each candidate's whole window; two-row filters its two-row hypotheses.
    void AddFinderWindows(const razovu::CLprImage& frame, const std::vector<SPlateLabel>& plates, STrainingSet& set)
    {
        for (const razovu::CLprRoiCandidate& candidate : finder_->Find(frame, kZoneMinPlateWidth, kZoneMaxPlateWidth)) {
            if (settings_.rows == 1) {
                AddFinderWindow(frame, BoxOf(candidate.whole), plates, set);
                continue;
            }
            for (const razovu::CLprRect* rect : {&candidate.squareTop, &candidate.squareBottom}) {
                if (rect->Width() > 0 && rect->Height() > 0)
                    AddFinderWindow(frame, BoxOf(*rect), plates, set);
            }
        }
    }

    void AddFinderWindow(const razovu::CLprImage& frame, const SBox& box, const std::vector<SPlateLabel>& plates,
                         STrainingSet& set) const
    {
        const bool onWantedPlate = std::any_of(plates.begin(), plates.end(), [&](const SPlateLabel& plate) {
            return IsWanted(plate) && IntersectionOverUnion(box, BoxOf(plate)) >= kCandidateOnPlate;
        });
        if (onWantedPlate)
            Add(frame, box, set.positives);
        else if (!MatchesWantedPlate(box, plates))
            Add(frame, box, set.negatives);
    }

    // Whether scoring would take the window for a plate of the kind being trained. Windows on a
    // plate of the other kind are negatives: a detector that takes a one-row plate for a two-row
    // one drops its one-row reading.
    bool MatchesWantedPlate(const SBox& box, const std::vector<SPlateLabel>& plates) const
    {
        return std::any_of(plates.begin(), plates.end(),
                           [&](const SPlateLabel& plate) { return IsWanted(plate) && Matches(box, BoxOf(plate)); });
    }

    void AddRandomNegatives(const razovu::CLprImage& frame, const std::vector<SPlateLabel>& plates,
                            CSeededRandom& random, std::vector<CIntegralSample>& negatives)
    {
        const bool mining = !earlier_.Empty();
        // Only mining tries enough windows per frame to pay for the running sums.
        const std::optional<CAreaSumTable> sums = mining ? std::optional<CAreaSumTable>(frame) : std::nullopt;
        const double aspect = static_cast<double>(settings_.width) / settings_.height;
        const int maxTries = mining ? kMinedNegativeTries : kNegativeTries;
        for (int wanted = mining ? kMinedNegativesPerFrame : kNegativesPerFrame, tries = 0; wanted > 0 && tries < maxTries;
             ++tries) {
            const SPlateLabel& near = plates[static_cast<std::size_t>(random.Int(0, int(plates.size()) - 1))];
            const double width = near.width * random.Range(0.6, 1.6);
            const double height = width / aspect * random.Range(0.8, 1.25);
            SBox box{random.Range(0.0, frame.width - width), random.Range(0.0, frame.height - height), width, height};
            if (tries % 2 == 0) {
                // Shifted half off the plate, sideways or up and down onto the car.
                const bool sideways = random.Chance(0.5);
                box.left = near.left + (sideways ? random.Range(0.5, 1.0) * (random.Chance(0.5) ? 1 : -1) * near.width : 0.0);
                box.top = near.top + (sideways ? 0.0 : random.Range(0.7, 2.0) * (random.Chance(0.5) ? 1 : -1) * near.height);
            }
            if (!MatchesWantedPlate(box, plates) && (sums ? AddIfLikely(frame, *sums, box, negatives) : Add(frame, box, negatives)))
                --wanted;
        }
    }

    const SSampleSettings& settings_;
    const std::optional<SFinderStep>& finderStep_;
    const CStageChain& earlier_;
    CFrameGenerator frames_;
    std::unique_ptr<CRoiCandidates> finder_;
    std::unique_ptr<CPlatePreparer> preparer_;
    std::vector<std::uint8_t> quickLook_;
};

CSampleMaker::CSampleMaker(const SSampleSettings& settings, const CPlateFonts& fonts,
                           const CBackgroundSource& backgrounds)
    : settings_(settings),
      // The finder needs room around the cars to propose what a camera picture holds besides plates.
      frame_(settings.roiCandidates ? SFrameSettings{960, 540, 130, 320} : SFrameSettings{640, 360, 130, 260}),
      fonts_(fonts), backgrounds_(backgrounds), texts_(std::make_unique<CPlateTextGenerator>(settings.location))
{
    if (settings_.finderStepJitter) {
        CLibraryFactory library(settings_.location, "");
        finderStep_ = SFinderStep::Of(library.Get().GetSettings());
    }
}

CSampleMaker::~CSampleMaker() = default;

STrainingSet CSampleMaker::Make(int positives, int negatives, uint64_t setSeed, const CStageChain& earlier) const
{
    const int threads = std::max(1, settings_.threads);
    std::vector<std::unique_ptr<CWorker>> workers;
    for (int t = 0; t < threads; ++t)
        workers.push_back(std::make_unique<CWorker>(*this, earlier));

    STrainingSet set;
    auto full = [&] {
        return static_cast<int>(set.positives.size()) >= positives && static_cast<int>(set.negatives.size()) >= negatives;
    };
    auto take = [](std::vector<CIntegralSample>& from, std::vector<CIntegralSample>& to, int wanted) {
        for (CIntegralSample& sample : from) {
            if (static_cast<int>(to.size()) >= wanted)
                break;
            to.push_back(std::move(sample));
        }
    };
    const uint64_t maxFrames = std::min(kMaxFrames, kMaxFramesPerSample * static_cast<uint64_t>(positives + negatives));
    const uint64_t batch = static_cast<uint64_t>(threads * kFramesPerThreadAndBatch);
    uint64_t made = 0;
    // Frames are made in batches in parallel and taken in index order, so the sets are the same
    // for every thread count.
    while (!full() && made < maxFrames) {
        std::vector<STrainingSet> frameSets(batch);
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t) {
            running.emplace_back([&, t] {
                for (uint64_t i = static_cast<uint64_t>(t); i < batch && made + i < maxFrames;
                     i += static_cast<uint64_t>(threads))
                    frameSets[i] = workers[static_cast<std::size_t>(t)]->Samples(FrameSeed(setSeed, made + i));
            });
        }
        for (std::thread& worker : running)
            worker.join();
        for (STrainingSet& frameSet : frameSets) {
            take(frameSet.positives, set.positives, positives);
            take(frameSet.negatives, set.negatives, negatives);
        }
        made += batch;
        if (!earlier.Empty() && made % (batch * 64) == 0) {
            std::printf("samples frames=%llu positives=%zu negatives=%zu\n", static_cast<unsigned long long>(made),
                        set.positives.size(), set.negatives.size());
            std::fflush(stdout);
        }
    }
    return set;
}

}  // namespace Kesto::tools
