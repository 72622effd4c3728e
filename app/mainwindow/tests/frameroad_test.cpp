// Zones in pixels, overlay rectangles and the picture preparation of the frame road.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "channelcontext.h"
#include "channelzone.h"
#include "eventfixtures.h"
#include "overlayrectangles.h"
#include "testrun.h"

using Kesto::razovu::CLprPoint;

TEST(ZoneScaling, FractionsAreRoundedUpAndKeptInsideTheFrame)
{
    struct Case {
        double fraction;
        int size;
        int pixels;
    };
    // 0.5 + 0.5 is 1.0 of 1920, capped at the last pixel 1919; 0.1 of 1279 is 127.9, rounded up to
    // 128; a negative fraction gives 0, and 1.7 of 100 is capped at 99.
    for (const Case& c : {Case{0.5 + 0.5, 1920, 1919}, Case{0.1, 1279, 128}, Case{0.5, 1920, 960},
                          Case{-0.2, 100, 0}, Case{0.0, 100, 0}, Case{1.7, 100, 99}}) {
        SCOPED_TRACE(testing::Message() << c.fraction << " of " << c.size);
        EXPECT_EQ(ScaleFractionToPixels(c.fraction, c.size), c.pixels);
    }
}

TEST(ZoneScaling, PageZoneBecomesAFourCornerRegionWithItsLimits)
{
    CChannelZone zone;
    zone.id = 2;
    zone.enabled = true;
    zone.x = 0.5;
    zone.y = 0.25;
    zone.width = 0.5;
    zone.height = 0.5;
    zone.minPlateWidth = 140;
    zone.maxPlateWidth = 420;
    zone.percent = 65;
    zone.ttlSeconds = 7;
    // x 0.5 of 1920 is 960 and y 0.25 of 1080 is 270; the far edges are 1.0 of 1920 capped at 1919
    // and 0.75 of 1080, which is 810.
    const auto settings = MakeRecognitionZone(zone, 1920, 1080);
    EXPECT_EQ(settings.zoneId, 2);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.minPlateWidth, 140u);
    EXPECT_EQ(settings.maxPlateWidth, 420);
    // percent 65 becomes a confidence of 0.65. The symbol limits 4 and 10 are not taken from any
    // field set on zone.
    EXPECT_FLOAT_EQ(settings.minConfidence, 0.65f);
    EXPECT_EQ(settings.plateTtl, 7);
    EXPECT_EQ(settings.minSymbols, 4);
    EXPECT_EQ(settings.maxSymbols, 10);
    const std::vector<CLprPoint> corners{{960, 270}, {1919, 270}, {1919, 810}, {960, 810}};
    EXPECT_EQ(std::vector<CLprPoint>(settings.roi.begin(), settings.roi.end()), corners);
}

TEST(ZoneScaling, TheTestRunReadsTheWholeFrame)
{
    const auto settings = MakeWholeFrameZone(640, 480);
    // The corners start at the bottom left and go through the top left, top right and bottom
    // right, at 0 and at the last pixel of each side.
    const std::vector<CLprPoint> corners{{0, 479}, {0, 0}, {639, 0}, {639, 479}};
    EXPECT_EQ(std::vector<CLprPoint>(settings.roi.begin(), settings.roi.end()), corners);
    EXPECT_EQ(settings.zoneId, 0);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.maxPlateWidth, 600);
    EXPECT_EQ(settings.maxSymbols, 12);
    EXPECT_FLOAT_EQ(settings.minConfidence, 0.6f);
}

TEST(ChannelContext, ZonesAreBuiltOncePerChangeEvenWhenNoneIsEnabled)
{
    CChannelContext context;
    // The rebuild depends on the size and the change flag, not on whether the result is empty, so
    // an empty build at the same size is not repeated.
    EXPECT_TRUE(context.zonesNeedRebuild(1920, 1080));
    context.scaleZonesToFrame(0, 1920, 1080);
    EXPECT_TRUE(context.recognitionZones.empty());
    EXPECT_FALSE(context.zonesNeedRebuild(1920, 1080));
    EXPECT_TRUE(context.zonesNeedRebuild(1280, 720)) << "a new stream size rebuilds";
    context.pageZones.append(new CChannelZone(CChannelZone::defaults(0)));
    context.zonesChanged = true;
    context.scaleZonesToFrame(0, 1280, 720);
    // The one default zone becomes one recognition zone at the new size, and that size then needs
    // no further build.
    EXPECT_EQ(context.recognitionZones.size(), 1u);
    EXPECT_FALSE(context.zonesNeedRebuild(1280, 720));
}

TEST(OverlayRectangles, OnlyNonEmptyRectanglesOfZonesZeroToThree)
{
    // Laid over MakePlateEvent's defaults: zone 4 lies outside 0 to 3, width 0 gives an empty
    // rectangle, and the last two events are kept, one of them with an unreadable X.
    const auto events = MakeEventList({{{"ZoneIndex", "4"}},
                                       {{"CoordsWidth", "0"}},
                                       {{"CoordsX", "not a number"}, {"ZoneIndex", "3"}},
                                       {{"ZoneIndex", "1"}}});
    const auto plain = BuildOverlayRectangles(*events, false, 1234);
    ASSERT_EQ(plain.size(), 2u);
    // The unreadable X reads as 0: x 0, y 50, width 240 and height 60 give the inclusive corners
    // (0,50) and (239,109).
    EXPECT_EQ(plain[0]->rect, QRect(QPoint(0, 50), QPoint(239, 109)));
    EXPECT_EQ(plain[0]->lineColor, QColor(0, 255, 0));
    EXPECT_FALSE(plain[0]->secondColor.isValid());
    EXPECT_EQ(plain[0]->expiry, 1234);
    EXPECT_FLOAT_EQ(plain[0]->lineWidth, 2.0f);
    EXPECT_FALSE(plain[0]->filled);

    const auto coloured = BuildOverlayRectangles(*events, true, 1234);
    ASSERT_EQ(coloured.size(), 2u);
    // With colours on, the zone 3 rectangle is yellow, and the zone 1 rectangle is green with a
    // green second colour at alpha 128.
    EXPECT_EQ(coloured[0]->lineColor, QColor(255, 255, 0));
    EXPECT_EQ(coloured[1]->lineColor, QColor(0, 255, 0));
    EXPECT_EQ(coloured[1]->secondColor, QColor(0, 255, 0, 128));
}

TEST(TestPictures, OddSidesAreDroppedBeforeTheConversion)
{
    QImage image(641, 481, QImage::Format_RGB888);
    image.fill(Qt::white);
    const auto picture = PreparePicture(image);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 480);
    // The 640x480 luma plane is 307200 bytes, plus two 320x240 chroma planes of 76800 each, 460800
    // bytes in all.
    EXPECT_EQ(picture->yuv.size(), 460800u);
    EXPECT_GT(picture->yuv[0], 230) << "white stays white";
    // A 1x1 picture loses its odd column and row, which leaves nothing to convert.
    EXPECT_FALSE(PreparePicture(QImage(1, 1, QImage::Format_RGB32)));
}

TEST(TestPictures, FolderListingInNameOrderWithoutRegardToCase)
{
    QTemporaryDir dir;
    for (const char* name : {"c.bmp", "B.PNG", "a.jpg", "notes.txt", "d.jpeg"}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // A null format saves by the file's suffix. notes.txt is written as a real PNG, so only
        // its name can keep it out of the listing.
        image.save(dir.filePath(name), QString(name).endsWith("txt") ? "PNG" : nullptr);
    }
    QStringList names;
    for (const QString& path : ListTestPictures(dir.path()))
        names << QFileInfo(path).fileName();
    // B.PNG sorts between a and c, so the order ignores case, and the upper-case suffix is still
    // matched.
    EXPECT_EQ(names, QStringList({"a.jpg", "B.PNG", "c.bmp", "d.jpeg"}));
}
