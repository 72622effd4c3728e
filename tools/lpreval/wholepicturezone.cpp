/*
 * Builds the single recognition zone for offline runs. Its region is the whole picture, its plate
 * widths come from the caller, and its symbol counts and least confidence are the fixed values
 * below.
 */
#include "wholepicturezone.h"

namespace Kesto::tools {

namespace {

constexpr int kZoneMinSymbols = 4;
constexpr int kZoneMaxSymbols = 12;
constexpr float kZoneMinConfidence = 0.6f;

}  // namespace

razovu::CLprZoneSettings WholePictureZone(int width, int height, int minPlateWidth, int maxPlateWidth)
{
    razovu::CLprZoneSettings zone;
    zone.zoneId = 0;
    zone.enabled = true;
    zone.minPlateWidth = static_cast<uint32_t>(minPlateWidth);
    zone.maxPlateWidth = maxPlateWidth;
    zone.roi = razovu::CLprPolygon(razovu::CLprRect(0, 0, width - 1, height - 1));
    zone.minSymbols = kZoneMinSymbols;
    zone.maxSymbols = kZoneMaxSymbols;
    zone.minConfidence = kZoneMinConfidence;
    zone.reserved = 0.0f;
    zone.sharpnessThreshold = 0.0f;
    return zone;
}

}  // namespace Kesto::tools
