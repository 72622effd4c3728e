// Speed of taking a full-HD picture into the frame store (OpenGL mode: a copy; software mode: the
// conversion to RGB32) and of painting one tile. The OpenGL paint runs only with an X display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QWindow>

#include <memory>
#include <vector>

#include "glwidget.h"
#include "renderer.h"
#include "renderscene.h"
#include "rendervideooutput.h"
#include "videorenderdata.h"
#include "yuvimage.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

QApplication& App()
{
    // argc and argv are static because QApplication keeps references to them for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "renderer_bench";
    static char* argv[] = {name, nullptr};
    // Without an X display, the offscreen platform still lets the software benchmarks run.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built once and shared by every benchmark in the process.
    static QApplication app(argc, argv);
    return app;
}

std::vector<uint8_t> GreyFrame()
{
    // The chroma planes stay at 128, a neutral grey, and the luma plane gets a ramp of 16..235 (i
    // % 220 + 16) so the picture is not uniform.
    std::vector<uint8_t> frame(Kesto::vistrel::I420Layout(kWidth, kHeight).frameBytes(), 128);
    for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i)
        frame[i] = uint8_t(i % 220 + 16);
    return frame;
}

void UpdateData(benchmark::State& state, bool openGl)
{
    App();
    CRenderScene scene(nullptr, QLocale(QLocale::Russian));
    scene.setGlPainting(openGl);
    CVideoRenderData store;
    store.setScene(&scene);
    std::vector<uint8_t> frame = GreyFrame();
    // The frame is made once, before the loop, so only UpdateData is timed.
    for (auto _ : state) {
        // A refused picture marks the run as failed instead of reporting a time for no work.
        if (!store.UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kWidth, kHeight))
            state.SkipWithError("picture refused");
    }
}

void BM_UpdateDataOpenGlMode(benchmark::State& state)
{
    UpdateData(state, true);
}
BENCHMARK(BM_UpdateDataOpenGlMode)->Unit(benchmark::kMicrosecond);

void BM_UpdateDataSoftwareMode(benchmark::State& state)
{
    UpdateData(state, false);
}
BENCHMARK(BM_UpdateDataSoftwareMode)->Unit(benchmark::kMicrosecond);

void BM_PaintTileSoftware(benchmark::State& state)
{
    App();
    CRenderScene scene(nullptr, QLocale(QLocale::Russian));
    scene.setGlPainting(false);
    scene.setSceneRect(0, 0, kWidth, kHeight);
    CRenderVideoOutput* tile = scene.createVideoOutput();
    tile->setRenderData(new CVideoRenderData);
    scene.RecalcVideoItemsSizes();
    std::vector<uint8_t> frame = GreyFrame();
    // The picture is loaded once; the loop times only the painting.
    tile->getRenderData()->UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kWidth, kHeight);
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // A new painter on each pass, so every iteration begins and ends a full paint into the
        // same RGB32 target.
        QPainter painter(&target);
        scene.render(&painter);
    }
}
BENCHMARK(BM_PaintTileSoftware)->Unit(benchmark::kMicrosecond);

// Upload of a new full-HD picture through the pixel buffer and one shader pass into a 960 x 540
// tile, as a tick paints it; first argument: nearest filtering.
void BM_PaintTileOpenGl(benchmark::State& state)
{
    App();
    if (!CRenderer::isOpenGLAvailable()) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    // range(1) is the width, and the height follows at 16:9, so 960 gives 540.
    CRenderer view(QRect(0, 0, state.range(1), state.range(1) * 9 / 16), Qt::FramelessWindowHint, true, nullptr, QLocale::Russian);
    view.stopDraw();
    QElapsedTimer wait;
    wait.start();
    // Waits up to 5 seconds for the window to be shown, since the paints below need an exposed
    // window to draw into.
    while (!(view.windowHandle() && view.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents();
    CRenderVideoOutput* tile = view.getScene()->createVideoOutput();
    auto* store = new CVideoRenderData;
    // A non-zero range(0) turns on nearest filtering, as in the second Args set.
    store->setUseNearestFiltering(state.range(0) != 0);
    tile->setRenderData(store);
    view.getScene()->RecalcVideoItemsSizes();
    std::vector<uint8_t> frame = GreyFrame();
    const auto paintOnce = [&] {
        store->UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kWidth, kHeight);
        view.getGlWidget()->repaint();
        // Events are processed in 5 ms slices until the store no longer reports a new frame, that
        // is, until a paint has taken the frame.
        while (store->isNewFrame())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view.getGlWidget()->makeCurrent();
        // glFinish waits until the GPU has finished, so the time covers the drawing itself and not
        // only its queuing.
        view.getGlWidget()->context()->functions()->glFinish();
    };
    // The first paint builds the shader, the glyph atlases and the texture storage.
    paintOnce();
    for (auto _ : state)
        paintOnce();
}
// UseRealTime measures wall time, since much of the work runs on the GPU and in the event loop
// rather than as this thread's CPU time.
BENCHMARK(BM_PaintTileOpenGl)->Args({0, 960})->Args({1, 960})->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
