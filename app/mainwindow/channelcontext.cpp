/*
 * Turns zones stored as fractions of the frame into pixel zone settings for the recognition
 * library and keeps them until the zones or the frame size change. scaleZonesToFrame rebuilds
 * recognitionZones from pageZones and records the size, after which zonesNeedRebuild stays false
 * until zonesChanged is set or another size arrives. The context deletes its pageZones when
 * destroyed.
 */
#include "channelcontext.h"

#include <algorithm>
#include <cmath>

#include "channelzone.h"
#include "mediasourcedescriptor.h"

using Kesto::razovu::CLprPoint;
using Kesto::razovu::CLprPolygon;
using Kesto::razovu::CLprRect;
using Kesto::razovu::CLprZoneSettings;

namespace {

constexpr int kLiveMinSymbols = 4;
constexpr int kLiveMaxSymbols = 10;
constexpr float kLiveSharpnessThreshold = 0.0075f;

constexpr int kTestMaxPlateWidth = 600;
constexpr int kTestMinPlateWidth = 130;
constexpr int kTestMinSymbols = 4;
constexpr int kTestMaxSymbols = 12;
constexpr float kTestMinConfidence = 0.6f;

constexpr double kPercent = 100.0;

}  // namespace

CChannelContext::CChannelContext() = default;

CChannelContext::~CChannelContext()
{
    qDeleteAll(pageZones);
}

bool CChannelContext::zonesNeedRebuild(int width, int height) const
{
    return zonesChanged || width != frameWidth || height != frameHeight;
}

void CChannelContext::scaleZonesToFrame(int /*channel*/, int width, int height)
{
    recognitionZones.clear();
    // Null entries are skipped, so recognitionZones can be shorter than pageZones.
    for (const CChannelZone* zone : pageZones) {
        if (zone)
            recognitionZones.push_back(MakeRecognitionZone(*zone, width, height));
    }
    zonesChanged = false;
    frameWidth = width;
    frameHeight = height;
}

// Rounds up and clamps into 0..size-1: 0.25 of 1920 gives 480, 0.2501 gives 481, 1.0 gives 1919; a
// negative or NaN fraction fails the test below and gives 0.
int ScaleFractionToPixels(double fraction, int size)
{
    const double pixels = std::ceil(fraction * double(size));
    if (!(pixels >= 0.0))
        return 0;
    if (pixels >= double(size))
        return size - 1;
    return int(pixels);
}

CLprZoneSettings MakeRecognitionZone(const CChannelZone& zone, int width, int height)
{
    const int left = ScaleFractionToPixels(zone.x, width);
    const int top = ScaleFractionToPixels(zone.y, height);
    const int right = ScaleFractionToPixels(zone.x + zone.width, width);
    const int bottom = ScaleFractionToPixels(zone.y + zone.height, height);

    CLprZoneSettings settings;
    settings.zoneId = zone.id;
    settings.enabled = zone.enabled;
    settings.maxPlateWidth = zone.maxPlateWidth;
    // A negative width is clamped to 0 before the unsigned conversion.
    settings.minPlateWidth = uint32_t(std::max(zone.minPlateWidth, 0));
    settings.roi = CLprPolygon{CLprPoint{left, top}, CLprPoint{right, top}, CLprPoint{right, bottom},
                               CLprPoint{left, bottom}};
    settings.minSymbols = kLiveMinSymbols;
    settings.maxSymbols = kLiveMaxSymbols;
    // Zone percent as a fraction, 60 becoming 0.6.
    settings.minConfidence = float(zone.percent / kPercent);
    settings.reserved = 0.0f;
    settings.sharpnessThreshold = kLiveSharpnessThreshold;
    settings.plateTtl = zone.ttlSeconds;
    return settings;
}

CLprZoneSettings MakeWholeFrameZone(int width, int height)
{
    CLprZoneSettings settings;
    settings.zoneId = 0;
    settings.enabled = true;
    settings.maxPlateWidth = kTestMaxPlateWidth;
    settings.minPlateWidth = kTestMinPlateWidth;
    // The ROI spans the whole frame, 0,0 to 1919,1079 for full HD, with sharpness filtering off.
    settings.roi = CLprPolygon(CLprRect(0, 0, width - 1, height - 1));
    settings.minSymbols = kTestMinSymbols;
    settings.maxSymbols = kTestMaxSymbols;
    settings.minConfidence = kTestMinConfidence;
    settings.reserved = 0.0f;
    settings.sharpnessThreshold = 0.0f;
    return settings;
}
