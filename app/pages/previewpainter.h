#pragma once
// What the channel page's preview draws over a frame: the enabled recognition zones, or in test
// mode the plate rectangles labelled with their width in frame pixels.

#include <QSize>
#include <QVector>

#include "channelzones.h"

class QPainter;
struct _VideoRendererRect;

namespace ZonePreview {

// Alpha of the current zone, of the others, and of the current zone while it is being drawn anew.
inline constexpr int kCurrentZoneAlpha = 128;
inline constexpr int kOtherZoneAlpha = 41;
inline constexpr int kArmedZoneAlpha = 0;

using Zones = CChannelZones::Zones;

void PaintZones(QPainter& painter, QSize picture, const Zones& zones, int channelNumber, int currentZone,
                bool drawingArmed);
// Rectangles in frame pixels (inclusive corners) scaled onto the picture.
void PaintPlateRectangles(QPainter& painter, QSize picture, QSize frame, const QVector<_VideoRendererRect*>& rects);

}  // namespace ZonePreview
