// Scene layout and stacking, and tiles drawn in software (QPainter) on the offscreen platform.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTest>

#include <chrono>
#include <ctime>
#include <functional>

#include "renderer.h"
#include "renderitems.h"
#include "renderscene.h"
#include "rendervideooutput.h"
#include "settora.h"
#include "testframes.h"
#include "tickpaints.h"
#include "videorenderdata.h"

using namespace Kesto::vistrel::test;

namespace {

class SceneTest : public ::testing::Test {
protected:
    // The scene has no parent and does not paint through OpenGL, so each store it gets converts
    // every picture into an RGB32 QImage, and the tiles draw that image with QPainter.
    SceneTest() : scene(nullptr, QLocale(QLocale::Russian)) { scene.setGlPainting(false); }

    // Each tile gets a fresh frame store with no parent, and the tests never free it themselves.
    // UpdateData returns false while the store has no scene, so the asserts below also show that
    // the tile gave the store one.
    CRenderVideoOutput* addTile()
    {
        CRenderVideoOutput* tile = scene.createVideoOutput();
        auto* store = new CVideoRenderData;
        tile->setRenderData(store);
        return tile;
    }

    QImage render(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // The image starts black, so any area that the scene leaves unpainted reads as black.
        image.fill(Qt::black);
        QPainter painter(&image);
        // Equal target and source rectangles map one scene unit to one image pixel, so the tests
        // read tile positions straight off the image.
        scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
        return image;
    }

    CRenderScene scene;
};

TEST_F(SceneTest, LaysOutOneAndTwoTiles)
{
    scene.setSceneRect(0, 0, 800, 600);
    CRenderVideoOutput* first = addTile();
    scene.RecalcVideoItemsSizes();
    // A single tile comes out one pixel short of the 800 x 600 scene on each axis. The two tiles
    // below split the full width into halves of 400 at the full height of 600.
    EXPECT_EQ(first->rect(), QRectF(0, 0, 799, 599));

    CRenderVideoOutput* second = addTile();
    scene.RecalcVideoItemsSizes();
    EXPECT_EQ(first->rect(), QRectF(0, 0, 400, 600));
    EXPECT_EQ(second->rect(), QRectF(400, 0, 400, 600));
}

TEST_F(SceneTest, ClickedTileComesOnTop)
{
    CRenderVideoOutput* first = addTile();
    // With one tile its z stays 0. Once a second tile exists, the clicked one moves to 1, the
    // other stays at 0, and the clicked one becomes the current item.
    scene.setReorderZ(first);
    EXPECT_EQ(first->zValue(), 0.0);

    CRenderVideoOutput* second = addTile();
    scene.setReorderZ(first);
    EXPECT_EQ(first->zValue(), 1.0);
    EXPECT_EQ(second->zValue(), 0.0);
    EXPECT_EQ(scene.currentItem(), first);

    // An item the scene does not list yet joins the order without a division by zero.
    CRenderScene lone(nullptr, QLocale(QLocale::Russian));
    QGraphicsRectItem unlisted;
    lone.setReorderZ(&unlisted);
    EXPECT_EQ(unlisted.zValue(), 0.0);
    // A null item is accepted and must not crash.
    lone.setReorderZ(nullptr);
}

TEST_F(SceneTest, CloseItemDeletesListedAndUnlistedItems)
{
    CRenderVideoOutput* tile = addTile();
    scene.setReorderZ(tile);
    // Closing the current tile takes it off the tile list and clears the current item.
    scene.closeItem(tile);
    EXPECT_TRUE(scene.tiles().isEmpty());
    EXPECT_EQ(scene.currentItem(), nullptr);

    auto* unlisted = new QGraphicsRectItem;
    scene.addItem(unlisted);
    scene.closeItem(unlisted);
    // An item that the scene never listed as a tile is removed too, and afterwards nothing of
    // either item is left among the scene's items.
    EXPECT_TRUE(scene.items().isEmpty());
}

TEST_F(SceneTest, SoftwareTileShowsTheColoursOfLibyuv)
{
    constexpr int kW = 160, kH = 120;
    const Yuv quadrants[4] = {kRed, kGreen, kBlue, kWhite};
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, quadrants);
    // The scene is one pixel larger than the picture on each axis. By the 799 x 599 rule above,
    // that makes the tile exactly 160 x 120, the same size as the picture.
    scene.setSceneRect(0, 0, kW + 1, kH + 1);
    CRenderVideoOutput* tile = addTile();
    scene.RecalcVideoItemsSizes();
    ASSERT_TRUE(tile->getRenderData()->UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kW, kH));

    const QImage image = render(kW + 1, kH + 1);
    // Each probe sits at the centre of one 80 x 60 quadrant, well inside a single colour. The
    // expected colour is libyuv's own conversion of that pixel.
    for (const auto& [x, y] : {std::pair{40, 30}, {120, 30}, {40, 90}, {120, 90}})
        ExpectColour(image, x, y, ReferencePixel(frame, kW, kH, x, y));
}

TEST_F(SceneTest, SoftwareTileKeepsAspectWithBarsAndDrawsLiveOverlays)
{
    constexpr int kW = 64, kH = 64;
    const Yuv white[4] = {kWhite, kWhite, kWhite, kWhite};
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, white);
    scene.setSceneRect(0, 0, 257, 129);
    CRenderVideoOutput* tile = addTile();
    scene.RecalcVideoItemsSizes();
    CVideoRenderData* store = tile->getRenderData();
    // With keepAspect, the 64 x 64 picture is scaled to 128 x 128 and centred in the 256 x 128
    // tile.
    store->keepAspect = true;
    ASSERT_TRUE(store->UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kW, kH));
    const int64_t now = int64_t(std::time(nullptr));
    // Overlays are given in picture pixels, so at scale 2 the green one covers tile x 64 to 127
    // and y 0 to 63. The probe (80, 20) maps back to picture pixel (8, 10), which is inside it.
    _VideoRendererRect lasting(QRect(QPoint(0, 0), QPoint(31, 31)), Qt::green, Qt::green, -1, true, 0);
    // Its expiry equals the current second, and that already counts as gone, so the blue square is
    // not drawn. The probe (160, 100) maps back to picture pixel (48, 50) and shows the white
    // picture, which is the same colour as the reference pixel (48, 48).
    _VideoRendererRect expiring(QRect(QPoint(32, 32), QPoint(63, 63)), Qt::blue, Qt::blue, -1, true, now);
    // The store keeps its own copies, so these rectangles may live on the stack.
    store->setOverlayRectangles({&lasting, &expiring}, 0);

    const QImage image = render(257, 129);
    // Tile 256 x 128 with a square picture: 64-pixel bars left and right.
    int barX = 0, barY = 0;
    CRenderVideoOutput::CalculateBars2(kW, kH, 256, 128, &barX, &barY);
    EXPECT_EQ(barX, 64);
    EXPECT_EQ(image.pixelColor(30, 64), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(80, 20), QColor(Qt::green));
    ExpectColour(image, 160, 100, ReferencePixel(frame, kW, kH, 48, 48));

    QVector<_VideoRendererRect*> left;
    store->getOverlayRectangles(left);
    // Drawing dropped the expired overlay and left only the one with expiry 0.
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0]->expiry, 0);
    // getOverlayRectangles hands out new copies, and the caller must free them.
    qDeleteAll(left);
}

TEST_F(SceneTest, FrameBarrierGivesUpWhenNoTileDraws)
{
    const Yuv white[4] = {kWhite, kWhite, kWhite, kWhite};
    std::vector<uint8_t> frame = MakeQuadrantFrame(16, 16, white);
    CRenderVideoOutput* tile = addTile();
    ASSERT_TRUE(tile->getRenderData()->UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), 16, 16));
    // The first undrawn picture raises the scene's count to 1.
    ASSERT_EQ(scene.renderedVideoCounter(), 1);
    const auto start = std::chrono::steady_clock::now();
    // No scene rectangle is set and sizes are never recalculated. updateScreen is expected to wait
    // at least 30 ms, give up within 2 s, and leave the count back at 0.
    scene.updateScreen();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(30));
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_EQ(scene.renderedVideoCounter(), 0);
}

TEST(TileBars, WholePixelAndFractionBars)
{
    struct Case {
        int fw, fh, tw, th, barX, barY;
    };
    // A 704 x 576 picture fits a 1000 x 576 tile at full height, 704 wide, which leaves (1000 -
    // 704) / 2 = 148 on each side. A 640 x 480 picture in 640 x 720 keeps its width and leaves
    // (720 - 480) / 2 = 120 above and below. A tile of zero width gives no bars.
    const Case cases[] = {
        {704, 576, 1000, 576, 148, 0},
        {1920, 1080, 1920, 1080, 0, 0},
        {640, 480, 640, 720, 0, 120},
        {704, 576, 0, 576, 0, 0},
    };
    for (const Case& c : cases) {
        int barX = 0, barY = 0;
        CRenderVideoOutput::CalculateBars2(c.fw, c.fh, c.tw, c.th, &barX, &barY);
        EXPECT_EQ(barX, c.barX) << c.fw << "x" << c.fh << " in " << c.tw << "x" << c.th;
        EXPECT_EQ(barY, c.barY) << c.fw << "x" << c.fh << " in " << c.tw << "x" << c.th;
    }
    float fx = 0, fy = 0;
    // The fraction form gives the same bar as a share of the tile width: 148 / 1000 = 0.148.
    CRenderVideoOutput::CalculateBars(704, 576, 1000, 576, &fx, &fy);
    EXPECT_NEAR(fx, 0.148f, 1e-3);
    EXPECT_EQ(fy, 0.0f);
}

TEST(RendererView, OffscreenPlatformTakesTheSoftwarePath)
{
    CRenderer view(QRect(0, 0, 320, 240), Qt::FramelessWindowHint | Qt::CustomizeWindowHint, true, nullptr,
                   QLocale::Russian);
    // On the offscreen platform the view creates no OpenGL widget, and its scene paints in
    // software.
    EXPECT_EQ(view.getGlWidget(), nullptr);
    ASSERT_NE(view.getScene(), nullptr);
    EXPECT_FALSE(view.getScene()->isGlPainting());
    view.stopDraw();
}

TEST(RendererView, TicksRepaintOnlyWhatChanged)
{
    CRenderer view(QRect(0, 0, 320, 240), Qt::FramelessWindowHint | Qt::CustomizeWindowHint, false, nullptr,
                   QLocale::Russian);
    // TickPaints stops the draw thread and counts viewport paint events. Every repaint below
    // therefore comes either from a tick the test drives or from the window system.
    TickPaints paints(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    CRenderScene& scene = *view.getScene();
    CRenderVideoOutput* tile = scene.createVideoOutput();
    auto* store = new CVideoRenderData;
    tile->setRenderData(store);
    scene.RecalcVideoItemsSizes();
    // Three quiet ticks. Any paint here means a tick repainted although nothing changed.
    const auto idle = [&] {
        int painted = 0;
        for (int tick = 0; tick < 3; ++tick)
            painted += paints.tick();
        return painted;
    };
    // The first tick absorbs the paints left over from showing the window.
    paints.tick();
    EXPECT_EQ(idle(), 0) << "a tile without pictures";

    const Yuv white[4] = {kWhite, kWhite, kWhite, kWhite};
    std::vector<uint8_t> frame = MakeQuadrantFrame(64, 64, white);
    _VideoRendererRect plate(QRect(QPoint(8, 8), QPoint(40, 20)), Qt::green, QColor(), -1, false, 0);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a new picture", [&] { store->UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), 64, 64); }},
        {"new overlays", [&] { store->setOverlayRectangles({&plate}); }},
        {"overlays cleared", [&] { store->clearOverlayRectangles(); }},
        {"the no-video text shown", [&] { tile->setNovideoText(true, QStringLiteral("Videostream")); }},
        {"the view resized", [&] { view.resize(400, 300); }},
    };
    // Each change must cause at least one paint on the next tick and none on the three ticks after
    // it.
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_GE(paints.tick(), 1) << what;
        EXPECT_EQ(idle(), 0) << "after " << what;
    }
    tile->setNovideoText(true, QStringLiteral("Videostream"));
    // Setting the text to the value it already has counts as no change.
    EXPECT_EQ(paints.tick(), 0) << "the same text again";

    // An overlay that runs out asks for the paint that takes it away.
    _VideoRendererRect expiring(QRect(QPoint(8, 8), QPoint(40, 20)), Qt::green, QColor(), -1, false,
                                int64_t(std::time(nullptr)) + 1);
    // The overlay is drawn at once. qWaitFor then keeps ticking for up to 5 s, until the expiry
    // one second later causes another paint, which removes the overlay from the store.
    store->setOverlayRectangles({&expiring});
    EXPECT_GE(paints.tick(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.tick() > 0; }, 5000)) << "the overlay expired";
    QVector<_VideoRendererRect*> left;
    store->getOverlayRectangles(left);
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(idle(), 0) << "after the overlay expired";
}

TEST(RendererView, SoftwareViewPaintsBlackAndNeverWritesTheStore)
{
    CSettora store(nullptr, true);
    CRenderScene scene(nullptr, QLocale(QLocale::Russian), &store);
    scene.setGlPainting(false);
    scene.setSceneRect(0, 0, 32, 32);
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Rendering a scene with no tiles into a white image must turn it black, and the software path
    // must not record the UseOpenGL key in the settings store.
    scene.render(&painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::black));
    EXPECT_FALSE(store.KeyExists("UseOpenGL"));
}

}  // namespace
