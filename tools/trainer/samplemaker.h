#pragma once

#include <cstdint>
#include <memory>

#include "boostedtrainer.h"
#include "framegenerator.h"

namespace Kesto::tools {

struct SSampleSettings {
    int width = 48;   // sample picture size: the filter's window
    int height = 18;
    int rows = 1;     // plates of this many rows are positives; the other kind is left out
    int location = 0;
};

// Cuts training pictures from synthetic frames: positives are the labelled plates with their box
// jittered a little; negatives are windows of plate size that no scoring would take for a plate,
// half of them shifted half off a plate or onto the car around it, half anywhere in the frame.
// Each is scaled to the window with the library's own area resize.
class CSampleMaker {
public:
    CSampleMaker(const SSampleSettings& settings, const CPlateFonts& fonts, const CBackgroundSource& backgrounds);
    ~CSampleMaker();

    // Frames are made from seeds of `setSeed` only, so sets made with different seeds share none.
    STrainingSet Make(int positives, int negatives, uint64_t setSeed) const;

private:
    SSampleSettings settings_;
    std::unique_ptr<CPlateTextGenerator> texts_;
    std::unique_ptr<CFrameGenerator> frames_;
};

}  // namespace Kesto::tools
