/*
 * Turns recognition events into drawable plate rectangles, colouring each by its zone from a fixed
 * four-colour table that ZoneColour also exposes.
 */
#include "overlayrectangles.h"

#include <array>

#include "eventlist.h"
#include "eventnumbers.h"

namespace {

constexpr float kLineWidth = 2.0f;
constexpr int kSecondColourAlpha = 128;
const std::array<QColor, 4> kZoneColours = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                                             QColor(255, 255, 0)};

}  // namespace

QColor ZoneColour(unsigned zoneIndex)
{
    // An index past the table gives an invalid QColor and never reads out of range.
    return zoneIndex < kZoneColours.size() ? kZoneColours[zoneIndex] : QColor();
}

std::vector<std::unique_ptr<_VideoRendererRect>> BuildOverlayRectangles(const CEventList& events, bool zoneColours,
                                                                        int64_t expirySeconds)
{
    std::vector<std::unique_ptr<_VideoRendererRect>> rectangles;
    for (int index = 0; index < events.Count(); ++index) {
        const CEvent* event = events[index];
        if (!event)
            continue;
        const PlateRectangle plate = ReadPlateRectangle(*event);
        // Inverted rectangles are skipped; one with equal opposite sides still passes.
        if (plate.right < plate.left || plate.bottom < plate.top)
            continue;
        const unsigned zone = ReadUnsigned(*event, "ZoneIndex");
        // Events in a zone without a table colour draw nothing, even when zoneColours is off and
        // green would be used.
        if (zone >= kZoneColours.size())
            continue;
        QColor line(0, 255, 0);
        QColor second;
        if (zoneColours) {
            line = ZoneColour(zone);
            second = line;
            second.setAlpha(kSecondColourAlpha);
        }
        const QRect rect(QPoint(int(plate.left), int(plate.top)), QPoint(int(plate.right), int(plate.bottom)));
        rectangles.push_back(std::make_unique<_VideoRendererRect>(rect, line, second, kLineWidth, false, expirySeconds));
    }
    return rectangles;
}
