// Frame store: accepting, refusing and handing out pictures, overlay copies, closing.
#include <gtest/gtest.h>

#include <QLocale>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "renderscene.h"
#include "testframes.h"
#include "videorenderdata.h"
#include "yuvimage.h"

using namespace Kesto::vistrel;
using namespace Kesto::vistrel::test;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
const Yuv kQuadrants[4] = {kRed, kGreen, kBlue, kWhite};

class RenderDataTest : public ::testing::Test {
protected:
    // The scene is built without a parent, and the test picture is built once per test.
    RenderDataTest() : scene(nullptr, QLocale(QLocale::Russian)), frame(MakeQuadrantFrame(kWidth, kHeight, kQuadrants))
    {
        // Without a scene, the store refuses every picture.
        store.setScene(&scene);
    }

    bool push(int width = kWidth, int height = kHeight)
    {
        // The width and height can be changed while the buffer stays the same size, which lets a
        // test push a size that does not match the data.
        return store.UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), width, height);
    }

    CRenderScene scene;
    CVideoRenderData store;
    std::vector<uint8_t> frame;
};

TEST_F(RenderDataTest, RefusesWithoutSceneAndMalformedPictures)
{
    CVideoRenderData detached;
    EXPECT_FALSE(detached.UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kWidth, kHeight));

    // One byte short, a doubled width that no longer matches the data, a zero width, and null data
    // with a non-zero size are each refused. None of them marks a frame or counts toward the
    // scene's counter.
    EXPECT_FALSE(store.UpdateData(reinterpret_cast<char*>(frame.data()), frame.size() - 1, kWidth, kHeight));
    EXPECT_FALSE(store.UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), kWidth * 2, kHeight));
    EXPECT_FALSE(store.UpdateData(reinterpret_cast<char*>(frame.data()), frame.size(), 0, kHeight));
    EXPECT_FALSE(store.UpdateData(nullptr, frame.size(), kWidth, kHeight));
    EXPECT_FALSE(store.isNewFrame());
    EXPECT_EQ(scene.renderedVideoCounter(), 0);
}

TEST_F(RenderDataTest, CountsAnUndrawnPictureOnce)
{
    ASSERT_TRUE(push());
    // The scene counts stores that hold an undrawn picture, not pictures: a second push before
    // drawing leaves the count at 1.
    EXPECT_EQ(scene.renderedVideoCounter(), 1);
    ASSERT_TRUE(push());
    EXPECT_EQ(scene.renderedVideoCounter(), 1);
    store.markFrameDrawn();
    EXPECT_EQ(scene.renderedVideoCounter(), 0);
    EXPECT_FALSE(store.isNewFrame());
}

TEST_F(RenderDataTest, NewSizeAsksForNewTexture)
{
    ASSERT_TRUE(push());
    // The first picture always reports a size change. The caller clears the flag, and it stays
    // clear for the same size.
    EXPECT_TRUE(store.isSizeChanged());
    store.setSizeChanged(false);
    ASSERT_TRUE(push());
    EXPECT_FALSE(store.isSizeChanged());
    ASSERT_TRUE(push(kWidth / 2, kHeight / 2));
    EXPECT_TRUE(store.isSizeChanged());
    // Halving both sides gives a 32x24 picture, and the store resizes to its I420 length.
    EXPECT_EQ(store.frameLength(), I420Layout(kWidth / 2, kHeight / 2).frameBytes());
}

TEST_F(RenderDataTest, HandsOutYuvWhilePaintingThroughOpenGL)
{
    scene.setGlPainting(true);
    ASSERT_TRUE(push());
    unsigned long size = 0;
    int width = 0, height = 0;
    bool rgb = true;
    // While painting through OpenGL, the store hands out a copy of the YUV bytes unchanged, with
    // rgb set to false.
    const char* copy = store.getFrameData(&size, &width, &height, &rgb);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(rgb);
    EXPECT_EQ(size, frame.size());
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(std::memcmp(copy, frame.data(), frame.size()), 0);
    // Without a size pointer, no copy is handed out.
    EXPECT_EQ(store.getFrameData(nullptr, &width, &height, nullptr), nullptr);
}

TEST_F(RenderDataTest, HandsOutRgb32InSoftwareMode)
{
    scene.setGlPainting(false);
    ASSERT_TRUE(push());
    unsigned long size = 0;
    int width = 0, height = 0;
    bool rgb = false;
    const auto* copy = reinterpret_cast<const uint8_t*>(store.getFrameData(&size, &width, &height, &rgb));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(rgb);
    // In software mode the copy is RGB32 with 4 bytes per pixel: 64 * 48 * 4 = 12288 bytes.
    EXPECT_EQ(size, size_t(kWidth * kHeight * 4));
    // RGB32 keeps B, G, R, 0xFF in memory; the top-left quadrant is red.
    const Rgb expected = ReferencePixel(frame, kWidth, kHeight, 4, 4);
    // Pixel (4, 4) starts at byte (4 * 64 + 4) * 4 = 1040.
    const uint8_t* pixel = copy + (4 * kWidth + 4) * 4;
    EXPECT_EQ(pixel[2], expected.r);
    EXPECT_EQ(pixel[1], expected.g);
    EXPECT_EQ(pixel[0], expected.b);
    EXPECT_GT(expected.r, 240);
}

TEST_F(RenderDataTest, NullPictureEmptiesTheStore)
{
    scene.setGlPainting(false);
    ASSERT_TRUE(push());
    ASSERT_NE(store.image(), nullptr);
    // A null picture of size 0 is accepted, and it releases both the buffer and the image.
    EXPECT_TRUE(store.UpdateData(nullptr, 0, 0, 0));
    EXPECT_EQ(store.frameBuffer(), nullptr);
    EXPECT_EQ(store.image(), nullptr);
    unsigned long size = 0;
    int width = 0, height = 0;
    EXPECT_EQ(store.getFrameData(&size, &width, &height, nullptr), nullptr);
}

TEST_F(RenderDataTest, BusyLockDropsThePictureWithoutMarkingIt)
{
    // The test thread holds the lock while the push runs on another thread. If UpdateData waited
    // for the lock instead of giving up, the join below would never return.
    store.lockData();
    bool accepted = true;
    std::thread decoder([&] { accepted = push(); });
    decoder.join();
    store.unlockData();
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(store.isNewFrame());
    EXPECT_EQ(scene.renderedVideoCounter(), 0);
}

TEST_F(RenderDataTest, CloseWaitsForADeliveryInProgressAndRefusesLaterOnes)
{
    // The decoder's call gives up on the lock this test holds and reports the dropped buffer from
    // inside the call; the report lingers until close() has begun, so close() returns before the
    // report ends only when it does not wait for the call.
    store.lockData();
    std::atomic<bool> inside{false};
    std::atomic<bool> closing{false};
    std::atomic<bool> delivered{false};
    // A functor connected without a context object runs directly in the emitting thread, so it
    // runs inside the decoder's UpdateData call.
    QObject::connect(&store, &CVideoRenderData::signalBufferFinished, [&](void*) {
        inside = true;
        while (!closing)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        delivered = true;
    });
    std::thread decoder([&] { push(); });
    // The test waits until the decoder is inside the call before close() begins.
    while (!inside)
        std::this_thread::yield();
    closing = true;
    store.close();
    // close() may only return after the decoder's call has ended, so the lingering report must
    // have finished.
    EXPECT_TRUE(delivered);
    // The lock is released only after close(), which shows that close() does not need it while a
    // delivery is in progress.
    store.unlockData();
    decoder.join();
    // Once closed, the store refuses every later picture.
    EXPECT_FALSE(push());
}

TEST_F(RenderDataTest, OverlaysAreDeepCopies)
{
    _VideoRendererRect first(QRect(1, 2, 10, 10), Qt::red, Qt::blue, 2.0f, false, 0);
    _VideoRendererRect second(QRect(5, 5, 3, 3), Qt::green, QColor(), -1.0f, true, 99);
    // The null entry is skipped, so two copies come back. The caller's vector is left as it was.
    QVector<_VideoRendererRect*> given{&first, nullptr, &second};
    store.setOverlayRectangles(given, 0);
    // Changing the original after handing it over does not reach the stored copy.
    first.rect = QRect();
    EXPECT_EQ(given.size(), 3);

    QVector<_VideoRendererRect*> copies;
    store.getOverlayRectangles(copies);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0]->rect, QRect(1, 2, 10, 10));
    EXPECT_EQ(copies[1]->expiry, 99);
    EXPECT_NE(copies[0], &first);
    // The copies belong to the caller.
    qDeleteAll(copies);

    // An empty list removes every stored rectangle.
    store.setOverlayRectangles({}, 0);
    copies.clear();
    store.getOverlayRectangles(copies);
    EXPECT_TRUE(copies.isEmpty());
}

TEST(RenderDataFragment, IsScaledOnlyForARealSubRectangle)
{
    struct Case {
        _VideoRendererFragment fragment;
        bool scaled;
    };
    // A fragment counts as scaled only when it has both width and height. An all-zero fragment, a
    // zero width (x0 = x1 = 0.2) and a zero height (y0 = y1 = 0.3) are each not scaled.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, false},
        {{0.2f, 0, 0.2f, 0.5f, 0}, false},
        {{0, 0.3f, 0.5f, 0.3f, 0}, false},
        {{0, 0, 0.5f, 0.5f, 0}, true},
    };
    for (const Case& c : cases) {
        CVideoRenderData store;
        store.setFragment(&c.fragment);
        EXPECT_EQ(store.isScaled(), c.scaled) << c.fragment.x0 << "," << c.fragment.y0 << "," << c.fragment.x1;
    }
    CVideoRenderData store;
    store.setScaleAndOffset(0.25f, 0.25f, 0.5f, 0.5f);
    // The far corner is the offset plus the scale, 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(store.fragment().x1, 0.75f);
    EXPECT_TRUE(store.isScaled());
}

}  // namespace
