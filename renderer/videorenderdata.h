#pragma once
// Per-channel frame store of the renderer: a decoding thread pushes each I420 picture with
// UpdateData, the result callback replaces the overlay rectangles, the GUI thread draws both,
// other threads take a copy of the last picture.

#include <QImage>
#include <QObject>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "videorendererrect.h"
#include "vistrelexport.h"

class CRenderScene;

class VISTREL_EXPORT CVideoRenderData : public QObject {
    Q_OBJECT

public:
    // Bounded waits for the data lock.
    static constexpr unsigned int kUpdateLockWaitMs = 20;
    static constexpr unsigned int kFrameCopyLockWaitMs = 5;

    explicit CVideoRenderData(QObject* parent = nullptr);
    ~CVideoRenderData() override;

    void setScene(CRenderScene* scene);
    CRenderScene* scene() const { return m_scene.load(); }

    // Copies one I420 picture (size must cover width x height of it). False when the store has no
    // scene, is closed, the data lock stays busy for 20 ms, or the picture is malformed; the
    // previous picture is kept then. A null pointer with size 0 empties the store.
    bool UpdateData(char* data, unsigned long size, int width, int height);
    // Copy of the last picture, owned by the store and valid until the next call: the I420 bytes
    // while the scene paints through OpenGL, else 32-bit RGB32 pixels (*rgbaFlag true). Null when
    // busy for 5 ms or nothing is held.
    const char* getFrameData(unsigned long* size, int* width, int* height, bool* rgbaFlag);

    // Replaces the overlay rectangles with copies of the given ones; the caller keeps its own.
    // The scratch size is accepted for callers of the old interface and not used.
    void setOverlayRectangles(const QVector<_VideoRendererRect*>& rects, unsigned long scratchSize = 0);
    // Appends copies of the held rectangles; the caller owns them.
    void getOverlayRectangles(QVector<_VideoRendererRect*>& rects);
    void clearOverlayRectangles();

    void setScaleAndOffset(float x, float y, float w, float h);
    void setFragment(const _VideoRendererFragment* fragment);
    _VideoRendererFragment fragment() const { return m_fragment; }
    bool isScaled() const;

    void setUseNearestFiltering(bool on) { m_useNearestFiltering = on; }
    bool getUseNearestFiltering() const { return m_useNearestFiltering; }
    void setPlayerPortId(int id) { m_playerPortId = id; }
    int getPlayerPortId() const { return m_playerPortId; }

    void lockData();
    bool tryLockData(unsigned int milliseconds);
    void unlockData();
    void lockRect();
    void unlockRect();
    // The two locks for RAII use; always the data lock before the rect lock.
    std::timed_mutex* dataMutex() { return &m_dataLock; }
    std::timed_mutex* rectMutex() { return &m_rectLock; }

    // Refuses every later UpdateData / getFrameData and waits for the calls still running; the
    // tile calls it before it deletes the store. Callers must stop delivering before that.
    void close();

    // Drawing side, to be used with the data lock held (overlays with the rect lock as well).
    const uint8_t* frameBuffer() const { return m_frame.empty() ? nullptr : m_frame.data(); }
    size_t frameLength() const { return m_frame.size(); }
    int frameWidth() const { return m_width; }
    int frameHeight() const { return m_height; }
    const QImage* image() const { return m_image.get(); }
    bool isSizeChanged() const { return m_sizeChanged; }
    void setSizeChanged(bool changed) { m_sizeChanged = changed; }
    // Readable without the lock: whether a picture arrived that the tile has not drawn.
    bool isNewFrame() const { return m_newFrame.load(); }
    // Marks the picture drawn; the scene's count of undrawn pictures goes down with it.
    void markFrameDrawn();
    std::vector<std::unique_ptr<_VideoRendererRect>>& overlays() { return m_overlays; }
    // Whether the overlays would be drawn otherwise than last time: replaced, cleared, or one of
    // them expired by nowSeconds (seconds since 1970). Takes the rect lock.
    bool overlaysNeedDrawing(int64_t nowSeconds);
    // With both locks held, after drawing: drops null and expired overlays and clears the change.
    void markOverlaysDrawn(int64_t nowSeconds);
    static bool isOverlayGone(const _VideoRendererRect* overlay, int64_t nowSeconds);

    // Drawing options, written by the main program, the tile and the scene on the GUI thread.
    bool preserveRatio = false;
    bool keepAspect = false;
    bool sharpen = false;
    float sharpenValue = 0.0f;
    bool autoHDR = false;
    bool darkenLines = false;

signals:
    void signalBufferFinished(void* buffer);
    void signalBufferAquired(void* buffer);

private:
    class CallGuard;
    void storePicture(const uint8_t* data, int width, int height);
    void convertForSoftwareDrawing();
    void emptyStore();

    std::vector<uint8_t> m_frame;
    std::unique_ptr<QImage> m_image;
    int m_width = 0;
    int m_height = 0;
    bool m_sizeChanged = false;
    bool m_useNearestFiltering = false;
    _VideoRendererFragment m_fragment;
    std::vector<std::unique_ptr<_VideoRendererRect>> m_overlays;
    bool m_overlaysChanged = false;
    std::atomic<bool> m_newFrame{false};
    std::atomic<int> m_playerPortId{-1};
    std::timed_mutex m_dataLock;
    std::timed_mutex m_rectLock;
    std::atomic<CRenderScene*> m_scene{nullptr};
    std::vector<char> m_frameCopy;
    std::atomic<bool> m_closed{false};
    std::atomic<int> m_activeCalls{0};
};
