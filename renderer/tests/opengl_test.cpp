// OpenGL path under a real X display (Xvfb with Mesa): the tile's picture read back from the
// viewport's framebuffer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>

#include "glfunctions.h"
#include "glwidget.h"
#include "log.h"
#include "renderer.h"
#include "renderosd.h"
#include "renderscene.h"
#include "rendervideooutput.h"
#include "shaderprogram.h"
#include "testframes.h"
#include "tickpaints.h"
#include "videorenderdata.h"

using namespace Kesto::vistrel;
using namespace Kesto::vistrel::test;

namespace {

// One colour per quadrant of the test picture, in the order MakeQuadrantFrame takes them.
const Yuv kQuadrants[4] = {kRed, kGreen, kBlue, kWhite};

// The OpenGL driver is unloaded when the display closes, before the leak check runs; its one-time
// allocations would then be reported without a module name that the suppressions can match.
// Pinning the loaded driver modules keeps them attributable.
class PinOpenGlDriver : public ::testing::Environment {
public:
    // Runs after every test. dl_iterate_phdr visits each loaded module. Modules whose path
    // contains "/dri/" are reopened with RTLD_NOLOAD, which loads nothing new, and RTLD_NODELETE,
    // so a later dlclose leaves them mapped.
    void TearDown() override
    {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                // Returning 0 keeps the iteration going over the remaining modules.
                return 0;
            },
            nullptr);
    }
};
// Registered during static initialisation, before main runs the tests; googletest owns the
// environment from then on.
const auto* const kPinDriver = ::testing::AddGlobalTestEnvironment(new PinOpenGlDriver);

class OpenGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a usable display each test in this fixture is skipped rather than failed.
        if (!CRenderer::isOpenGLAvailable())
            GTEST_SKIP() << "no OpenGL display";
    }

    // A view with one tile of the whole view; the test paints on demand, not on ticks.
    void makeView(int width, int height)
    {
        view = std::make_unique<CRenderer>(QRect(0, 0, width, height),
                                           Qt::FramelessWindowHint | Qt::CustomizeWindowHint, true, nullptr,
                                           QLocale::Russian);
        // Drawing on ticks is stopped, so a frame is drawn only when paint() asks for it and the
        // wait on isNewFrame stays deterministic.
        view->stopDraw();
        QElapsedTimer timer;
        timer.start();
        const auto ready = [this] {
            return view->windowHandle() && view->windowHandle()->isExposed() && view->getGlWidget()->isValid();
        };
        // Events are pumped for up to five seconds until the window is exposed and the GL widget
        // has a context. The assertion that follows catches a timeout.
        while (!ready() && timer.elapsed() < 5000)
            QCoreApplication::processEvents();
        ASSERT_TRUE(view->getGlWidget()->isValid());
        tile = view->getScene()->createVideoOutput();
        store = new CVideoRenderData;
        tile->setRenderData(store);
        // Making the scene rectangle the whole view and recalculating sizes lets the single tile
        // fill the view.
        view->getScene()->setSceneRect(0, 0, width, height);
        view->getScene()->RecalcVideoItemsSizes();
    }

    void push(std::vector<uint8_t>& frame, int width, int height)
    {
        // An ASSERT inside a void helper ends only the helper, not the test; the test goes on with
        // a store that refused the frame.
        ASSERT_TRUE(store->UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), width, height));
    }

    static void waitUntilExposed(QWidget& window)
    {
        QElapsedTimer timer;
        timer.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
    }

    // Asks for a repaint as a tick does and waits until the tile drew the new picture.
    QImage paint()
    {
        // The frame stays new until the tile draws it, so the loop ends once the new frame has
        // been drawn or after five seconds.
        view->slotUpdate();
        QElapsedTimer timer;
        timer.start();
        while (store->isNewFrame() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Converting to RGB32 gives pixelColor comparisons a single pixel format whatever the
        // framebuffer format is.
        return view->getGlWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<CRenderer> view;
    // The tile comes from the scene; the test only keeps a pointer to it.
    CRenderVideoOutput* tile = nullptr;
    CVideoRenderData* store = nullptr;
};

TEST_F(OpenGlTest, QuadrantFrameShowsTheColoursOfLibyuv)
{
    constexpr int kW = 320, kH = 240;
    makeView(kW, kH);
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, kQuadrants);
    push(frame, kW, kH);
    // A shader program of 0 means the build failed, so the colour checks below would be
    // meaningless.
    ASSERT_TRUE(view->getScene()->isGlPainting());
    ASSERT_NE(view->getScene()->shaderProgram(), 0u) << "shader did not build, see the log";

    const QImage image = paint();
    ASSERT_EQ(image.size(), QSize(kW, kH));
    // At 320x240 each quadrant is 160x120, and these four points are the quadrant centres.
    for (const auto& [x, y] : {std::pair{80, 60}, {240, 60}, {80, 180}, {240, 180}})
        ExpectColour(image, x, y, ReferencePixel(frame, kW, kH, x, y));
    // The options row lives past the planes: the picture's first pixels show the picture.
    ExpectColour(image, 8, 3, ReferencePixel(frame, kW, kH, 8, 3));
    // Drawing the picture clears its new-frame flag.
    EXPECT_FALSE(store->isNewFrame());
}

TEST_F(OpenGlTest, OddChromaHeightShowsTheColoursToo)
{
    // 238 rows give 119 chroma rows: the V plane starts in the middle of a texture row.
    constexpr int kW = 322, kH = 238;
    // The width 322 gives a chroma width of 161, which is odd as well.
    makeView(kW, kH);
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, kQuadrants);
    push(frame, kW, kH);
    const QImage image = paint();
    for (const auto& [x, y] : {std::pair{80, 60}, {240, 60}, {80, 180}, {240, 180}})
        ExpectColour(image, x, y, ReferencePixel(frame, kW, kH, x, y));
}

TEST_F(OpenGlTest, ChromaRowsFollowTheirPictureRows)
{
    constexpr int kW = 64, kH = 64, kView = 512;
    makeView(kView, kView);
    // Nearest filtering keeps each sampled screen pixel inside one picture row, with no blending
    // into the next.
    store->setUseNearestFiltering(true);
    std::vector<uint8_t> frame = MakeChromaRowFrame(kW, kH);
    push(frame, kW, kH);
    const QImage image = paint();
    // The tile's picture spans 510 pixels; picture row r is centred at (r + 0.5) * 510 / 64.
    for (int row = 0; row < 8; ++row) {
        // For example, row 0 maps to y = int(0.5 * 510 / 64) = 3 and row 7 to int(7.5 * 510 / 64)
        // = 59.
        const int y = int((row + 0.5) * 510 / kH);
        ExpectColour(image, 200, y, ReferencePixel(frame, kW, kH, 20, row));
    }
}

TEST_F(OpenGlTest, BarsKeepTheAspectOfA704x576Picture)
{
    makeView(1000, 576);
    store->keepAspect = true;
    const Yuv white[4] = {kWhite, kWhite, kWhite, kWhite};
    std::vector<uint8_t> frame = MakeQuadrantFrame(704, 576, white);
    push(frame, 704, 576);
    const QImage image = paint();
    int barX = 0, barY = 0;
    // The bar width is taken from the tile's own rectangle, not from the view.
    CRenderVideoOutput::CalculateBars2(704, 576, int(tile->rect().width()), int(tile->rect().height()), &barX, &barY);
    EXPECT_EQ(barX, 148);
    // With barX at 148, x = 146 lies in the left black bar and x = 850 in the right one. x = 150
    // and x = 846 fall on the white picture, a couple of pixels in from each edge so that
    // filtering at the border does not matter.
    EXPECT_EQ(image.pixelColor(146, 288), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(850, 288), QColor(Qt::black));
    EXPECT_GT(image.pixelColor(150, 288).red(), 240);
    EXPECT_GT(image.pixelColor(846, 288).red(), 240);
}

TEST_F(OpenGlTest, OverlayExpiringNowIsDroppedAndOneWithoutExpiryDrawn)
{
    constexpr int kW = 320, kH = 240;
    makeView(kW, kH);
    const Yuv white[4] = {kWhite, kWhite, kWhite, kWhite};
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, white);
    push(frame, kW, kH);
    // An expiry of 0 means the rectangle never expires.
    _VideoRendererRect lasting(QRect(QPoint(20, 20), QPoint(100, 100)), Qt::green, Qt::green, -1, true, 0);
    // The expiry is the current time in seconds, so this rectangle has already expired by the time
    // it is drawn.
    _VideoRendererRect expiring(QRect(QPoint(200, 20), QPoint(300, 100)), Qt::blue, Qt::blue, -1, true,
                                int64_t(std::time(nullptr)));
    store->setOverlayRectangles({&lasting, &expiring}, 0);

    const QImage image = paint();
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::green));
    // The spot where the expired blue rectangle would be still shows the white picture.
    EXPECT_GT(image.pixelColor(250, 60).red(), 240);
    QVector<_VideoRendererRect*> left;
    // The store hands out copies that the caller must delete; only the rectangle without an expiry
    // is left.
    store->getOverlayRectangles(left);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0]->expiry, 0);
    qDeleteAll(left);
}

TEST_F(OpenGlTest, ControlRowReadsBackExactly)
{
    constexpr int kW = 320, kH = 240;
    makeView(kW, kH);
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, kQuadrants);
    // Bytes 255, 0, 0, 127, 127: the top-left quarter fills the tile.
    _VideoRendererFragment quarter{0.0f, 0.0f, 0.5f, 0.5f, 0};
    // The fragment is set before the push, so the first drawn frame already uses it.
    view->getScene()->SetScaleAndOffset(tile, &quarter);
    push(frame, kW, kH);
    const QImage image = paint();
    // The tile shows only the top-left quadrant, so every sample point maps into it, and each one
    // is compared with that quadrant's centre pixel (40, 30).
    for (const auto& [x, y] : {std::pair{80, 60}, {240, 60}, {80, 180}, {230, 170}})
        ExpectColour(image, x, y, ReferencePixel(frame, kW, kH, 40, 30));
}

TEST_F(OpenGlTest, SharpeningOvershootsAtEdgesAndKeepsFlatAreas)
{
    constexpr int kW = 320, kH = 240;
    makeView(kW, kH);
    const Yuv dark{60, 128, 128}, bright{180, 128, 128};
    // Dark on the left half and bright on the right, so there is one vertical edge at x = 160.
    // Only the luma differs, so the green channel follows the brightness.
    const Yuv halves[4] = {dark, bright, dark, bright};
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, halves);
    store->setUseNearestFiltering(true);
    view->getScene()->PostEffectsSetSharpen(tile, true, 1.0f);
    push(frame, kW, kH);
    const QImage image = paint();

    const Rgb darkRgb = ReferencePixel(frame, kW, kH, 40, 120);
    const Rgb brightRgb = ReferencePixel(frame, kW, kH, 280, 120);
    // Far from the edge, sharpening must leave the flat areas at their reference colours.
    ExpectColour(image, 40, 120, darkRgb);
    ExpectColour(image, 280, 120, brightRgb);
    int lowest = 255, highest = 0;
    // Across the edge, sharpening must overshoot: the minimum dips more than 15 below dark and the
    // maximum rises more than 15 above bright.
    for (int x = 140; x < 180; ++x) {
        lowest = std::min(lowest, image.pixelColor(x, 120).green());
        highest = std::max(highest, image.pixelColor(x, 120).green());
    }
    EXPECT_LT(lowest, darkRgb.g - 15);
    EXPECT_GT(highest, brightRgb.g + 15);
}

TEST_F(OpenGlTest, NoVideoTextIsDrawnCentredFromTheAtlas)
{
    constexpr int kW = 400, kH = 200;
    makeView(kW, kH);
    auto* text = new CRenderOSD(QRectF(), Qt::red, FontSize20, FontIndex0, OSDTypeNoVideo, QColor(), false);
    text->hidden = false;
    text->alignment = Qt::AlignCenter;
    text->setText(QString::fromUtf8("Нет видео"));
    tile->addOSDmessage(text);
    tile->setNovideoText(true, "Videostream\nisn't\nconnected");
    // An empty picture clears the store, so the tile falls back to its no-video text.
    ASSERT_TRUE(store->UpdateData(nullptr, 0, 0, 0));
    const QImage image = paint();

    int redPixels = 0, top = kH, bottom = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 2; x < kW - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The two outer pixels on every side are left out, so pixels at the tile's edge do not
            // count as ink.
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80 && y > 1 && y < kH - 2) {
                ++redPixels;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GT(redPixels, 100);
    // Glyphs of 20 px centred in the tile: the ink sits around the middle row.
    EXPECT_GT(top, kH / 2 - 20);
    EXPECT_LT(bottom, kH / 2 + 20);
    EXPECT_LT(top, kH / 2);
    EXPECT_GT(bottom, kH / 2 - 4);
}

TEST_F(OpenGlTest, ATileWithoutVideoIsRepaintedOnlyWhenItsTextOrBorderChanges)
{
    makeView(320, 240);
    // TickPaints counts how many paints each tick causes.
    TickPaints paints(*view);
    const auto idle = [&] {
        int painted = 0;
        // Three ticks in a row with nothing changed must cause no paint at all.
        for (int tick = 0; tick < 3; ++tick)
            painted += paints.tick();
        return painted;
    };
    auto* text = new CRenderOSD(QRectF(), Qt::red, FontSize20, FontIndex0, OSDTypeNoVideo, QColor(), false);
    text->alignment = Qt::AlignCenter;
    text->setText(QStringLiteral("Videostream isn't connected"));
    tile->addOSDmessage(text);
    tile->setNovideoText(true, QStringLiteral("Videostream\nisn't\nconnected"));
    // The first tick after the text is set paints the tile.
    EXPECT_GE(paints.tick(), 1);
    EXPECT_EQ(idle(), 0) << "a camera sending nothing";

    text->setText(QString::fromUtf8("Нет видео"));
    EXPECT_GE(paints.tick(), 1) << "the text changed";
    EXPECT_EQ(idle(), 0);

    // Count 0: the thick border shows once, about half a second, and the plain one returns.
    tile->setBlinkBorder(5, 0, Qt::magenta);
    EXPECT_GE(paints.tick(), 1) << "the border starts blinking";
    // qWaitFor keeps ticking for up to five seconds until a tick paints, which is the border
    // returning to the plain one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.tick() > 0; }, 5000)) << "the blink ends";
    EXPECT_EQ(idle(), 0) << "after the blinking";
}

// The red ink of the tile's no-video text: how many pixels, and how much of their bounding box
// they fill (glyphs leave gaps; a texture lost with its context draws solid blocks).
struct Ink {
    // Number of pixels that count as red ink.
    int pixels = 0;
    // The ink pixel count divided by the area of its bounding box.
    double boxFill = 0;
};

Ink RedInk(const QImage& image)
{
    // The bounds start inverted, so right staying at -1 means no red pixel was found.
    int pixels = 0, left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80) {
                ++pixels;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // With no ink the box area is taken as 1, which avoids dividing by zero and gives a fill of 0.
    // As an example, a solid 10x10 block fills its box completely, giving 1.0.
    const double box = right < 0 ? 1.0 : double(right - left + 1) * double(bottom - top + 1);
    return {pixels, pixels / box};
}

// As start-up does: the view is shown on its own first, then put into the main window's layout,
// which gives its viewport a new context.
TEST_F(OpenGlTest, ShownAloneThenPutIntoALayoutDrawsWithTheNewContext)
{
    constexpr int kW = 320, kH = 240;
    makeView(kW, kH);
    auto* text = new CRenderOSD(QRectF(), Qt::red, FontSize20, FontIndex0, OSDTypeNoVideo, QColor(), false);
    text->hidden = false;
    text->alignment = Qt::AlignCenter;
    text->setText("No video");
    tile->addOSDmessage(text);
    tile->setNovideoText(true, "No video");
    std::vector<uint8_t> frame = MakeQuadrantFrame(kW, kH, kQuadrants);
    push(frame, kW, kH);
    ExpectColour(paint(), 80, 60, ReferencePixel(frame, kW, kH, 80, 60));
    // The pointer is kept only to be compared by address once the view has moved into the layout.
    const QOpenGLContext* firstContext = view->getGlWidget()->context();

    auto host = std::make_unique<QWidget>();
    // Qt deletes child widgets along with their parent. Taking the view back out before the host
    // is destroyed keeps the host from deleting a view that the unique_ptr still owns.
    const auto giveBackView = qScopeGuard([&] {
        view->setParent(nullptr);
        host.reset();
    });
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view.get());
    host->resize(kW, kH);
    host->show();
    waitUntilExposed(*host);

    // The frame is pushed again so that paint() has a new frame to wait for.
    push(frame, kW, kH);
    const QImage image = paint();
    ASSERT_NE(view->getGlWidget()->context(), firstContext) << "the viewport kept its context";
    ASSERT_EQ(image.size(), QSize(kW, kH));
    for (const auto& [x, y] : {std::pair{80, 60}, {240, 60}, {80, 180}, {240, 180}})
        ExpectColour(image, x, y, ReferencePixel(frame, kW, kH, x, y));

    ASSERT_TRUE(store->UpdateData(nullptr, 0, 0, 0));
    const Ink ink = RedInk(paint());
    EXPECT_GT(ink.pixels, 100);
    // Glyphs leave gaps, so their fill stays below 0.6. A texture lost along with the first
    // context would draw solid blocks with a fill near 1.
    EXPECT_LT(ink.boxFill, 0.6);
}

TEST_F(OpenGlTest, BadShaderSourceIsLogged)
{
    makeView(64, 64);
    QTemporaryDir dir;
    const QString logPath = dir.filePath("renderer.log");
    ASSERT_TRUE(Kesto::log::SetLogFile(logPath.toStdString()));
    // The program can only be built with the widget's context current.
    view->getGlWidget()->makeCurrent();
    const ShaderBuild build = BuildFragmentProgram("#version 130\nvoid main() { gl_FragColor = nonsense; }\n");
    view->getGlWidget()->doneCurrent();
    Kesto::log::SetLogFile("");
    EXPECT_EQ(build.program, 0u);
    EXPECT_EQ(build.failure, "Shader compiling failed");
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Shader compiling failed")) << text.constData();
    // The compiler log is expected to quote the unknown identifier, which shows that the full log
    // is written, not just the summary line.
    EXPECT_TRUE(text.contains("nonsense")) << text.constData();
}

}  // namespace
