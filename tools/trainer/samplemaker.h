#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "boostedtrainer.h"
#include "finderstep.h"
#include "framegenerator.h"
#include "stagechain.h"

namespace Kesto::tools {

struct SSampleSettings {
    int width = 48;   // sample picture size: the filter's window
    int height = 18;
    int rows = 1;     // plates of this many rows are positives; the other kind is left out
    int location = 0;
    // The contrast the user of the filter brings its windows to (the cascades: mean 127,
    // deviation 64); a deviation of 0 leaves the samples as cut.
    int contrastMean = 0;
    int contrastDeviation = 0;
    // Also take the windows the library's region-of-interest finder proposes (the detector's
    // cascades see nothing else): those on a plate are positives, the others negatives.
    bool roiCandidates = false;
    // Samples are the plate pictures the library's preparator makes of the windows, scaled to the
    // filter's size: what the frame processor's plate-shape check scores.
    bool preparedPlates = false;
    // Positives are the plates scaled and shifted anywhere within one step of the finder's scan
    // (its defaults), instead of by a few per cent: the cascades must take a plate that lies
    // between two of the finder's window scales or grid positions.
    bool finderStepJitter = false;
    int threads = 1;  // frames are made in parallel; the sets do not depend on the count
};

// Cuts training pictures from synthetic frames: positives are the labelled plates with their box
// jittered a little (or across a finder step); negatives are windows of plate size that no scoring would take for a plate
// of the asked row count (a plate of the other kind is a negative too), half of them shifted half
// off a plate or onto the car around it, half anywhere in the frame.
// Each is cut, scaled to the window and contrast-normalised with the library's own functions, as
// the detector prepares its candidates, or handed to the library's preparator first.
class CSampleMaker {
public:
    CSampleMaker(const SSampleSettings& settings, const CPlateFonts& fonts, const CBackgroundSource& backgrounds);
    ~CSampleMaker();

    // Frames are made from seeds of `setSeed` only, so sets made with different seeds share none.
    // With earlier stages, only windows that pass all of them are kept (hard negatives, and the
    // positives the later stage will see); many more windows are then tried per frame. Gives up
    // after a fixed number of frames, so the sets may come back smaller than asked.
    STrainingSet Make(int positives, int negatives, uint64_t setSeed, const CStageChain& earlier = {}) const;

private:
    class CWorker;

    SSampleSettings settings_;
    SFrameSettings frame_;
    const CPlateFonts& fonts_;
    const CBackgroundSource& backgrounds_;
    std::unique_ptr<CPlateTextGenerator> texts_;
    std::optional<SFinderStep> finderStep_;
};

}  // namespace Kesto::tools
