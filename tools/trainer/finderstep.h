#pragma once

#include "lpreval/scoring.h"
#include "seededrandom.h"

namespace Kesto::razovu {
class CLprGlobalSettings;
}

namespace Kesto::tools {

// One step of the region-of-interest finder's scan, in heights of the box it tries: neighbouring
// box heights are `scale` apart, neighbouring boxes `across` box heights apart sideways and `down`
// box heights apart vertically. A plate lies anywhere within such a step of the nearest box.
struct SFinderStep {
    double scale = 1.0;
    double across = 0.0;
    double down = 0.0;

    // The step the finder takes with these settings of "global.conf".
    static SFinderStep Of(const razovu::CLprGlobalSettings& settings);
};

// The plate's box scaled and shifted to a random place within one finder step around it: scaled by
// up to the square root of the step's ratio either way (half a step in scale) and moved by up to half
// a step in both directions, so the plates the finder meets between two of its scales or grid
// positions are all among the samples.
SBox JitteredAcrossStep(const SBox& plate, const SFinderStep& step, CSeededRandom& random);

}  // namespace Kesto::tools
