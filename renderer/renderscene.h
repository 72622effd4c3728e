#pragma once
// The renderer's graphics scene: holds the video tiles and the scene-wide on-screen texts, sets
// up OpenGL once on the first OpenGL paint, lays out one or two tiles side by side and draws a
// black background.

#include <QGraphicsScene>
#include <QList>
#include <QLocale>
#include <QMutex>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "renderosd.h"
#include "videorendererrect.h"
#include "vistrelexport.h"

class CGLWidget;
class CRenderGroup;
class CRenderItem;
class CRenderVideoOutput;
class CRenderWidget;
class CSettora;
class QAction;
class QGraphicsView;
class QMenu;

class VISTREL_EXPORT CRenderScene : public QGraphicsScene {
    Q_OBJECT

public:
    enum VideoState { VideoStateUnknown = -1, VideoStateStopped = 0, VideoStatePlaying = 1 };

    // The configuration store (may be null) receives "UseOpenGL" once the first OpenGL paint
    // tells whether OpenGL works.
    CRenderScene(QObject* parent, const QLocale& locale, CSettora* store = nullptr);
    ~CRenderScene() override;

    CRenderVideoOutput* createVideoOutput(QGraphicsItem* parent = nullptr);
    CRenderWidget* createWidget(QGraphicsItem* parent = nullptr);
    CRenderGroup* createGroup(QGraphicsItem* parent = nullptr);
    // Removes the item from the scene and deletes it (a tile takes its frame store with it).
    void closeItem(QGraphicsItem* item);

    void RecalcVideoItemsSizes();
    // Brings the item to the top of the stacking order and makes it current.
    void setReorderZ(QGraphicsItem* item);
    CRenderItem* getCurrentItem() const;
    QGraphicsItem* currentItem() const { return m_currentItem; }
    const QList<QGraphicsItem*>& tiles() const { return m_tiles; }

    // Scene-wide texts; the scene owns what it is given.
    void addOSDmessage(CRenderOSD* osd);
    void removeOSDmessage(CRenderOSD* osd);
    void removeOSDmessage(OSDType type);
    void removeOSDmessages();
    void lockOSD();
    bool tryLockOSD();
    void unlockOSD();

    void lockUpdates();
    bool tryLockUpdates();
    void unlockUpdates();
    void lockUpdate() { lockUpdates(); }
    bool tryLockUpdate() { return tryLockUpdates(); }
    void unlockUpdate() { unlockUpdates(); }

    void setGlPainting(bool on) { m_glPainting.store(on); }
    bool isGlPainting() const { return m_glPainting.load(); }
    void setShowActiveFrame(bool on) { m_showActiveFrame = on; }
    bool isShowActiveFrame() const { return m_showActiveFrame; }
    void setVideoState(VideoState state) { m_videoState = state; }
    // Count of tiles holding a picture not drawn yet; decoding threads raise it.
    void incRenderedVideoCounter();
    void decRenderedVideoCounter();
    int renderedVideoCounter() const { return m_renderedVideoCounter.load(); }
    unsigned int shaderProgram() const { return m_shaderProgram; }

    bool setCurrentGLContext();

    void SetScaleAndOffset(CRenderVideoOutput* tile, _VideoRendererFragment* fragment);
    void GetScaleAndOffset(CRenderVideoOutput* tile, _VideoRendererFragment* fragment);
    void PostEffectsSetSharpen(CRenderVideoOutput* tile, bool on, float value);
    void PostEffectsSetAutoHDR(CRenderVideoOutput* tile, bool on);
    void PostEffectsSetDarkenLines(CRenderVideoOutput* tile, bool on);

    // Asks for a repaint and waits (at most 35 ms) until every tile drew its picture.
    void updateScreen();

    // The next tick repaints: the layout, the items or the scene's texts changed.
    void requestRepaint() { m_repaintWanted.store(true); }
    // Whether a repaint would show anything new: asked for, or a tile or scene text changed.
    bool needsRepaint();

signals:
    void sigControlShowing(const QString& text);

public slots:
    void slotContextMenu(QAction* action);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void loadTranslation(const QLocale& locale);
    void addTopLevelItem(QGraphicsItem* item, QGraphicsItem* parent);
    bool isOwnTile(const QGraphicsItem* item) const;
    void initGL();
    // The viewport's context is going (and current): frees every GL resource of the scene in it.
    void releaseGlResources();
    void switchToSoftwareDrawing();
    void rememberUseOpenGL(bool works);
    void handProgramToTiles();
    bool sceneTextsNeedRedraw();

    CGLWidget* m_glWidget = nullptr;
    unsigned int m_shaderProgram = 0;
    bool m_initialized = false;
    std::atomic<bool> m_glPainting{true};
    std::vector<std::unique_ptr<CRenderOSD>> m_osds;
    VideoState m_videoState = VideoStateUnknown;
    QMenu* m_menu = nullptr;
    QGraphicsItem* m_currentItem = nullptr;
    QList<QGraphicsItem*> m_tiles;
    bool m_showActiveFrame = true;
    std::atomic<int> m_renderedVideoCounter{0};
    std::atomic<bool> m_repaintWanted{true};
    QMutex m_updateLock;
    QMutex m_osdLock;
    CSettora* m_store = nullptr;
    bool m_useOpenGLWritten = false;
    QPointer<QGraphicsView> m_view;
    std::mutex m_drawnMutex;
    std::condition_variable m_allDrawn;
};
