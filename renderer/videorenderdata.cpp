/*
 * Holds the last I420 picture of one channel and its overlay rectangles for the tile that draws
 * them. UpdateData copies each picture under the timed data lock; in software painting it also
 * converts the picture to an RGB32 QImage. The first undrawn picture raises the scene's
 * rendered-video count, and markFrameDrawn lowers it once. Overlays are owned copies under a
 * separate rect lock, with a changed flag and expiry times that overlaysNeedDrawing checks and
 * markOverlaysDrawn clears. CallGuard and close() turn away later UpdateData and getFrameData
 * calls and wait out the running ones before the store is destroyed.
 */
#include "videorenderdata.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "renderscene.h"
#include "yuvimage.h"

using Kesto::vistrel::I420Layout;

// Counts a call in progress so that close() can wait for it; refuses calls once closed.
class CVideoRenderData::CallGuard {
public:
    explicit CallGuard(CVideoRenderData& store) : m_store(store)
    {
        // The guard counts the call before it reads the closed flag. close() sets the flag and
        // then waits for the count, so either close() sees this call or this call sees the flag.
        m_store.m_activeCalls.fetch_add(1);
        m_admitted = !m_store.m_closed.load();
    }
    ~CallGuard()
    {
        // fetch_sub returns the previous value, so 1 means this was the last call in progress, and
        // the waiter in close() is woken.
        if (m_store.m_activeCalls.fetch_sub(1) == 1)
            m_store.m_activeCalls.notify_all();
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;
    bool admitted() const { return m_admitted; }

private:
    CVideoRenderData& m_store;
    bool m_admitted = false;
};

CVideoRenderData::CVideoRenderData(QObject* parent) : QObject(parent) {}

CVideoRenderData::~CVideoRenderData()
{
    // Closing here lets running calls finish before the members they use are destroyed.
    close();
}

void CVideoRenderData::close()
{
    m_closed.store(true);
    // The count is re-read after each wake, because wait returns whenever the value differs from
    // the one passed, not only when it reaches zero.
    for (int active = m_activeCalls.load(); active != 0; active = m_activeCalls.load())
        m_activeCalls.wait(active);
}

void CVideoRenderData::setScene(CRenderScene* scene)
{
    m_scene.store(scene);
}

bool CVideoRenderData::UpdateData(char* data, unsigned long size, int width, int height)
{
    CallGuard guard(*this);
    CRenderScene* scene = m_scene.load();
    if (!guard.admitted() || !scene)
        return false;
    // Only a null pointer with size 0 empties the store; a null pointer with any other size is
    // rejected below.
    const bool emptying = !data && size == 0;
    const I420Layout layout(width, height);
    // The size must cover the whole frame, and extra bytes are ignored. For example, 64 x 64 needs
    // 4096 + 2 x 32 x 32 = 6144 bytes.
    if (!emptying && (!data || !layout.valid() || size < layout.frameBytes()))
        return false;

    std::unique_lock lock(m_dataLock, std::chrono::milliseconds(kUpdateLockWaitMs));
    if (!lock.owns_lock()) {
        // The picture is dropped; the tile keeps drawing the previous one.
        emit signalBufferFinished(data);
        return false;
    }
    if (emptying) {
        emptyStore();
    } else {
        storePicture(reinterpret_cast<const uint8_t*>(data), width, height);
        emit signalBufferAquired(data);
        if (!scene->isGlPainting())
            convertForSoftwareDrawing();
    }
    // The scene's count rises only when the store goes from drawn to undrawn, so two pictures
    // before one draw still match the single decrement in markFrameDrawn. An emptied store also
    // counts as a new frame.
    if (!m_newFrame)
        scene->incRenderedVideoCounter();
    m_newFrame = true;
    return true;
}

void CVideoRenderData::storePicture(const uint8_t* data, int width, int height)
{
    const I420Layout layout(width, height);
    // The buffer is reused while the picture size stays the same.
    m_frame.resize(layout.frameBytes());
    std::memcpy(m_frame.data(), data, m_frame.size());
    if (width != m_width || height != m_height) {
        m_width = width;
        m_height = height;
        // The flag stays set until the drawing side clears it with setSizeChanged.
        m_sizeChanged = true;
    }
}

void CVideoRenderData::convertForSoftwareDrawing()
{
    // The image is reallocated only when the picture size changes.
    if (!m_image || m_image->width() != m_width || m_image->height() != m_height)
        m_image = std::make_unique<QImage>(m_width, m_height, QImage::Format_RGB32);
    if (m_image->isNull()) {
        // An image that could not be allocated is dropped, so image() returns null and
        // getFrameData refuses to copy.
        m_image.reset();
        return;
    }
    uchar* bits = m_image->bits();
    if (!Kesto::vistrel::ConvertI420ToRgb32(m_frame.data(), m_width, m_height, bits, int(m_image->bytesPerLine())))
        m_image->fill(0xFFFFFFFF);
}

void CVideoRenderData::emptyStore()
{
    m_frame.clear();
    // shrink_to_fit releases the picture memory rather than keeping it for the next picture.
    m_frame.shrink_to_fit();
    m_image.reset();
    // Emptying an already empty store does not flag a size change.
    if (m_width != 0 || m_height != 0)
        m_sizeChanged = true;
    m_width = m_height = 0;
}

const char* CVideoRenderData::getFrameData(unsigned long* size, int* width, int* height, bool* rgbaFlag)
{
    CallGuard guard(*this);
    CRenderScene* scene = m_scene.load();
    if (!guard.admitted() || !size || !width || !height || !scene)
        return nullptr;
    std::unique_lock lock(m_dataLock, std::chrono::milliseconds(kFrameCopyLockWaitMs));
    if (!lock.owns_lock())
        return nullptr;
    // The copy lives in the store and is overwritten by the next call, which is why the returned
    // pointer is valid only until then.
    m_frameCopy.clear();
    if (scene->isGlPainting()) {
        if (m_frame.empty())
            return nullptr;
        m_frameCopy.assign(m_frame.begin(), m_frame.end());
        if (rgbaFlag)
            *rgbaFlag = false;
    } else {
        if (!m_image || m_width <= 0 || m_height <= 0)
            return nullptr;
        const size_t rowBytes = size_t(m_width) * 4;
        m_frameCopy.resize(rowBytes * size_t(m_height));
        for (int row = 0; row < m_height; ++row)
            std::memcpy(m_frameCopy.data() + rowBytes * size_t(row), m_image->constScanLine(row), rowBytes);
        if (rgbaFlag)
            *rgbaFlag = true;
    }
    *size = m_frameCopy.size();
    *width = m_width;
    *height = m_height;
    return m_frameCopy.data();
}

void CVideoRenderData::setOverlayRectangles(const QVector<_VideoRendererRect*>& rects, unsigned long scratchSize)
{
    Q_UNUSED(scratchSize);
    // Copies are made before the lock is taken, so the rect lock is held only for the swap. The
    // lock guard is destroyed before copies, so the old overlays are freed after the lock is
    // released.
    std::vector<std::unique_ptr<_VideoRendererRect>> copies;
    copies.reserve(size_t(rects.size()));
    for (const _VideoRendererRect* rect : rects) {
        if (rect)
            copies.push_back(std::make_unique<_VideoRendererRect>(*rect));
    }
    std::lock_guard lock(m_rectLock);
    // Replacing an empty list with an empty list is not a change. Anything shown before or after
    // is.
    m_overlaysChanged = m_overlaysChanged || !m_overlays.empty() || !copies.empty();
    m_overlays.swap(copies);
}

void CVideoRenderData::getOverlayRectangles(QVector<_VideoRendererRect*>& rects)
{
    std::lock_guard lock(m_rectLock);
    for (const auto& rect : m_overlays)
        rects.append(new _VideoRendererRect(*rect));
}

void CVideoRenderData::clearOverlayRectangles()
{
    std::lock_guard lock(m_rectLock);
    m_overlaysChanged = m_overlaysChanged || !m_overlays.empty();
    m_overlays.clear();
}

bool CVideoRenderData::isOverlayGone(const _VideoRendererRect* overlay, int64_t nowSeconds)
{
    // An expiry equal to the current second already counts as gone.
    return !overlay || (overlay->expiry != 0 && overlay->expiry <= nowSeconds);
}

bool CVideoRenderData::overlaysNeedDrawing(int64_t nowSeconds)
{
    std::lock_guard lock(m_rectLock);
    // An expired but otherwise unchanged overlay also asks for a drawing, and that drawing removes
    // it.
    return m_overlaysChanged || std::any_of(m_overlays.cbegin(), m_overlays.cend(), [nowSeconds](const auto& overlay) {
               return isOverlayGone(overlay.get(), nowSeconds);
           });
}

void CVideoRenderData::markOverlaysDrawn(int64_t nowSeconds)
{
    // This takes no lock itself; the caller holds both, as the header requires.
    std::erase_if(m_overlays, [nowSeconds](const auto& overlay) { return isOverlayGone(overlay.get(), nowSeconds); });
    m_overlaysChanged = false;
}

void CVideoRenderData::setScaleAndOffset(float x, float y, float w, float h)
{
    m_fragment.x0 = x;
    m_fragment.y0 = y;
    // Offset and size become corners. For example, x 0.25 and w 0.5 give x0 0.25 and x1 0.75.
    m_fragment.x1 = x + w;
    m_fragment.y1 = y + h;
}

void CVideoRenderData::setFragment(const _VideoRendererFragment* fragment)
{
    // A null fragment keeps the current one.
    if (fragment)
        m_fragment = *fragment;
}

bool CVideoRenderData::isScaled() const
{
    // A zero-width or zero-height fragment, or one with a right or bottom edge at 0, counts as not
    // scaled. This includes the all-zero default that shows the whole picture.
    return m_fragment.x1 != m_fragment.x0 && m_fragment.y1 != m_fragment.y0 && m_fragment.x1 != 0 &&
           m_fragment.y1 != 0;
}

void CVideoRenderData::markFrameDrawn()
{
    if (!m_newFrame)
        return;
    m_newFrame = false;
    if (CRenderScene* scene = m_scene.load())
        scene->decRenderedVideoCounter();
}

void CVideoRenderData::lockData()
{
    m_dataLock.lock();
}

bool CVideoRenderData::tryLockData(unsigned int milliseconds)
{
    // This returns false if the lock stays busy for the given time.
    return m_dataLock.try_lock_for(std::chrono::milliseconds(milliseconds));
}

void CVideoRenderData::unlockData()
{
    m_dataLock.unlock();
}

void CVideoRenderData::lockRect()
{
    m_rectLock.lock();
}

void CVideoRenderData::unlockRect()
{
    m_rectLock.unlock();
}
