// What the preview paints over a frame: zones by their colour and weight, plate rectangles scaled.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "previewpainter.h"
#include "videorendererrect.h"

namespace {

QImage blackPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

TEST(PreviewPainter, EnabledZonesInTheirColourTheCurrentOneStronger)
{
    ZonePreview::Zones zones;
    for (int i = 0; i < CChannelZone::kZoneCount; ++i)
        zones[size_t(i)] = CChannelZone::defaults(i);
    zones[1].enabled = true;  // green, current
    zones[2].enabled = true;  // blue
    zones[0].enabled = false;

    QImage picture = blackPicture(200, 100);
    {
        QPainter painter(&picture);
        ZonePreview::PaintZones(painter, picture.size(), zones, 1, 1, false);
    }
    const QColor current = picture.pixelColor(100, 20);   // zone 2: y 0.1 .. 0.35
    const QColor other = picture.pixelColor(100, 50);     // zone 3: y 0.35 .. 0.65
    const QColor outside = picture.pixelColor(5, 95);
    EXPECT_GT(current.green(), 120);
    EXPECT_EQ(current.red(), 0);
    EXPECT_GT(other.blue(), 30);
    EXPECT_LT(other.blue(), 60);
    EXPECT_EQ(outside, QColor(Qt::black));

    QImage armed = blackPicture(200, 100);
    {
        QPainter painter(&armed);
        ZonePreview::PaintZones(painter, armed.size(), zones, 1, 1, true);
    }
    EXPECT_EQ(armed.pixelColor(100, 20), QColor(Qt::black));  // the zone being drawn stays clear
}

TEST(PreviewPainter, PlateRectanglesScaledFromFramePixels)
{
    // A 1920 x 1080 frame shown on a 480 x 270 picture: a quarter.
    _VideoRendererRect plate(QRect(QPoint(400, 200), QPoint(799, 299)), Qt::red, QColor(), 2.0f, false, 0);
    QVector<_VideoRendererRect*> plates{&plate};
    QImage picture = blackPicture(480, 270);
    {
        QPainter painter(&picture);
        ZonePreview::PaintPlateRectangles(painter, picture.size(), QSize(1920, 1080), plates);
    }
    EXPECT_EQ(picture.pixelColor(150, 50).red(), 255);   // top edge at y 50
    EXPECT_EQ(picture.pixelColor(100, 60).red(), 255);   // left edge at x 100
    EXPECT_EQ(picture.pixelColor(150, 38), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(110, 60).red(), 0);     // inside stays unfilled
}

}  // namespace
