/*
 * Turns the finder's scan settings into step sizes and draws plate boxes jittered within one step.
 */
#include "finderstep.h"

#include <cmath>

#include "core/lprglobalsettings.h"

namespace Kesto::tools {

SFinderStep SFinderStep::Of(const razovu::CLprGlobalSettings& settings)
{
    // Boxes are scaleX heights wide and move by stepX of their width.
    return {1.0 + settings.autoRoiStepScale, double(settings.autoRoiStepX) * settings.autoRoiScaleX,
            double(settings.autoRoiStepY)};
}

SBox JitteredAcrossStep(const SBox& plate, const SFinderStep& step, CSeededRandom& random)
{
    // A step scale of 1.21 gives factors from 1/1.1 to 1.1; the box stays centred before it is
    // shifted.
    const double scale = std::pow(step.scale, random.Range(-0.5, 0.5));
    const double width = plate.width * scale;
    const double height = plate.height * scale;
    // Both shifts scale with the new height: across 0.5 and height 20 move the box by up to 5
    // pixels.
    const double shiftAcross = random.Range(-0.5, 0.5) * step.across * height;
    const double shiftDown = random.Range(-0.5, 0.5) * step.down * height;
    return {plate.left + (plate.width - width) / 2 + shiftAcross, plate.top + (plate.height - height) / 2 + shiftDown,
            width, height};
}

}  // namespace Kesto::tools
