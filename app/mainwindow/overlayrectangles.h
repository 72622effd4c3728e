#pragma once
// The plate rectangles that a result draws on the live picture.

#include <QColor>

#include <cstdint>
#include <memory>
#include <vector>

#include "videorendererrect.h"

class CEventList;

// Zone colours of the recognition test mode (and of the offline test run); none past zone 3.
QColor ZoneColour(unsigned zoneIndex);

// One rectangle per event with a non-empty rectangle in zone 0..3: green, or with zoneColours
// the zone's colour with a half-transparent second colour; each expires at expirySeconds.
std::vector<std::unique_ptr<_VideoRendererRect>> BuildOverlayRectangles(const CEventList& events, bool zoneColours,
                                                                        int64_t expirySeconds);
