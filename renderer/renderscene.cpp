/*
 * Implements the renderer's graphics scene. Top-level items made through the create functions join
 * the tile list that layout and stacking work on, and scene-wide texts are owned in a list guarded
 * by the OSD lock. On the first OpenGL paint, drawBackground runs initGL, which binds the single
 * view's OpenGL viewport, takes its shader program and hands it to the tiles; a lost context frees
 * all of this so the next paint starts over. needsRepaint combines the request flag, the tiles'
 * own checks and the texts, while updateScreen and the rendered-video counter let a decoding
 * thread wait briefly for tiles to draw.
 */
#include "renderscene.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <chrono>

#include "atlas.h"
#include "glfunctions.h"
#include "glwidget.h"
#include "log.h"
#include "renderitems.h"
#include "rendervideooutput.h"
#include "settora.h"
#include "videorenderdata.h"

namespace {

// Written to the configuration store once, true or false, by rememberUseOpenGL.
constexpr const char* kUseOpenGLKey = "UseOpenGL";
// Must match the value the tiles put on their "Set virtual camera" menu action.
constexpr unsigned int kSetVirtualCameraAction = 100;
// updateScreen waits at most this long for the tiles to draw.
constexpr auto kFrameBarrierWait = std::chrono::milliseconds(35);

}  // namespace

CRenderScene::CRenderScene(QObject* parent, const QLocale& locale, CSettora* store)
    : QGraphicsScene(parent), m_store(store)
{
    loadTranslation(locale);
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setBspTreeDepth(1);
    // Nobody listens to the scene's change signals: the view asks needsRepaint on each tick.
    blockSignals(true);
}

CRenderScene::~CRenderScene()
{
    removeOSDmessages();
    // items() is fetched anew on each pass because every delete removes that item and all its
    // children from the list.
    while (!items().isEmpty()) {
        QGraphicsItem* item = items().first();
        // Children go with their top-level parent.
        while (item->parentItem())
            item = item->parentItem();
        removeItem(item);
        delete item;
    }
}

void CRenderScene::loadTranslation(const QLocale& locale)
{
    // Only the language part of the locale name picks the file; for example, a locale named
    // "de_DE" looks for ./CRender_de.qm relative to the working directory.
    const QString file = QString("./CRender_%1.qm").arg(locale.name().left(2));
    if (!QFileInfo::exists(file))
        return;
    // If loading fails, the translator is destroyed when the pointer leaves scope; only a loaded
    // one is handed to the application.
    auto translator = std::make_unique<QTranslator>();
    // Installed for the rest of the program's life, like the program's own translations.
    if (translator->load(locale, file))
        QCoreApplication::installTranslator(translator.release());
}

void CRenderScene::addTopLevelItem(QGraphicsItem* item, QGraphicsItem* parent)
{
    // Child items do not join the tile list, which holds top-level items only, and they request no
    // repaint here; Qt places them in the scene with their parent.
    if (parent)
        return;
    addItem(item);
    // The tile list is the order that setReorderZ and RecalcVideoItemsSizes work on.
    m_tiles.append(item);
    requestRepaint();
}

CRenderVideoOutput* CRenderScene::createVideoOutput(QGraphicsItem* parent)
{
    auto* tile = new CRenderVideoOutput(m_shaderProgram, parent);
    addTopLevelItem(tile, parent);
    return tile;
}

CRenderWidget* CRenderScene::createWidget(QGraphicsItem* parent)
{
    auto* widget = new CRenderWidget(parent);
    addTopLevelItem(widget, parent);
    return widget;
}

CRenderGroup* CRenderScene::createGroup(QGraphicsItem* parent)
{
    auto* group = new CRenderGroup(parent);
    addTopLevelItem(group, parent);
    return group;
}

void CRenderScene::closeItem(QGraphicsItem* item)
{
    if (!item)
        return;
    // Taken so that an item is not deleted while updateScreen, which holds the same lock, is
    // waiting for the tiles to draw.
    QMutexLocker locker(&m_updateLock);
    if (item->scene() == this)
        removeItem(item);
    // Cleared so that getCurrentItem and slotContextMenu never see a deleted item.
    if (m_currentItem == item)
        m_currentItem = nullptr;
    m_tiles.removeAll(item);
    delete item;
    requestRepaint();
}

void CRenderScene::RecalcVideoItemsSizes()
{
    const qreal w = sceneRect().width();
    const qreal h = sceneRect().height();
    const auto setTileRect = [](QGraphicsItem* item, const QRectF& r) {
        // Only QGraphicsRectItem subclasses are resized; any other item keeps its geometry.
        if (auto* rectItem = dynamic_cast<QGraphicsRectItem*>(item))
            rectItem->setRect(r);
    };
    // Layouts are set only for one or two tiles; with any other count the rectangles stay as they
    // are. For an 800x600 scene, one tile gets (0,0,799,599), and two tiles get (0,0,400,600) and
    // (400,0,400,600).
    if (m_tiles.size() == 1) {
        setTileRect(m_tiles[0], QRectF(0, 0, w - 1, h - 1));
    } else if (m_tiles.size() == 2) {
        // Which tile takes the left half is decided by comparing the two tiles' x positions, not
        // by their order in the list.
        const bool secondOnRight = m_tiles[1]->x() > m_tiles[0]->x();
        QGraphicsItem* left = secondOnRight ? m_tiles[1] : m_tiles[0];
        QGraphicsItem* right = secondOnRight ? m_tiles[0] : m_tiles[1];
        setTileRect(left, QRectF(0, 0, w / 2, h));
        setTileRect(right, QRectF(w / 2, 0, w / 2, h));
    }
    requestRepaint();
}

void CRenderScene::setReorderZ(QGraphicsItem* item)
{
    // The previous current item loses its selection first; a null item then just leaves no current
    // item.
    if (m_currentItem)
        m_currentItem->setSelected(false);
    m_currentItem = item;
    if (!item)
        return;
    // The item is moved, or added if it was absent, to the end of the list so that it gets the top
    // z below. With three tiles, z becomes 0, 0.5 and 1, and the item gets 1.
    m_tiles.removeAll(item);
    m_tiles.append(item);
    // z from 0 (bottom) to 1 (top); a single item lies at 0.
    const int last = int(m_tiles.size()) - 1;
    for (int i = 0; i <= last; ++i)
        m_tiles[i]->setZValue(last == 0 ? 0.0 : double(i) / last);
}

CRenderItem* CRenderScene::getCurrentItem() const
{
    return reinterpret_cast<CRenderItem*>(m_currentItem);
}

void CRenderScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press on empty space clears the current item without changing its selection, then the base
    // class handles the press.
    if (!itemAt(event->scenePos(), QTransform()))
        m_currentItem = nullptr;
    QGraphicsScene::mousePressEvent(event);
}

void CRenderScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The scene opens no menu of its own.
    Q_UNUSED(event);
}

void CRenderScene::keyPressEvent(QKeyEvent* event)
{
    // Keys are not passed to items, and the event stays unaccepted.
    event->ignore();
}

void CRenderScene::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
}

void CRenderScene::slotContextMenu(QAction* action)
{
    if (!m_menu)
        return;
    // The triggered connection is cut on each use, so one opening of the menu handles one choice.
    disconnect(m_menu, &QMenu::triggered, this, &CRenderScene::slotContextMenu);
    // Only the "Set virtual camera" id acts here, and only when the current item is a video tile;
    // any other choice just empties the menu.
    if (action && action->data().toUInt() == kSetVirtualCameraAction) {
        if (auto* tile = dynamic_cast<CRenderVideoOutput*>(m_currentItem))
            tile->setSelectVirtualCamera();
    }
    m_menu->clear();
}

void CRenderScene::addOSDmessage(CRenderOSD* osd)
{
    if (!osd)
        return;
    QMutexLocker locker(&m_osdLock);
    // The scene takes ownership; removing a text by pointer or by type deletes it.
    m_osds.emplace_back(osd);
    requestRepaint();
}

void CRenderScene::removeOSDmessage(CRenderOSD* osd)
{
    QMutexLocker locker(&m_osdLock);
    std::erase_if(m_osds, [osd](const auto& held) { return held.get() == osd; });
    requestRepaint();
}

void CRenderScene::removeOSDmessage(OSDType type)
{
    QMutexLocker locker(&m_osdLock);
    // Every text of that type is removed, not only the first.
    std::erase_if(m_osds, [type](const auto& held) { return held->getType() == type; });
    requestRepaint();
}

void CRenderScene::removeOSDmessages()
{
    QMutexLocker locker(&m_osdLock);
    m_osds.clear();
    requestRepaint();
}

void CRenderScene::lockOSD()
{
    // For callers that read or change the texts across several calls; each lock must be paired
    // with unlockOSD.
    m_osdLock.lock();
}

bool CRenderScene::tryLockOSD()
{
    return m_osdLock.tryLock();
}

void CRenderScene::unlockOSD()
{
    m_osdLock.unlock();
}

void CRenderScene::lockUpdates()
{
    // This is the same lock that closeItem and updateScreen take, so holding it keeps items from
    // being closed in the meantime.
    m_updateLock.lock();
}

bool CRenderScene::tryLockUpdates()
{
    return m_updateLock.tryLock();
}

void CRenderScene::unlockUpdates()
{
    m_updateLock.unlock();
}

void CRenderScene::incRenderedVideoCounter()
{
    m_renderedVideoCounter.fetch_add(1);
}

void CRenderScene::decRenderedVideoCounter()
{
    // Lowers the counter by one but never below zero. compare_exchange_weak reloads current on
    // failure, and the loop stops once it reads 0, so current keeps the value seen before the
    // decrement.
    int current = m_renderedVideoCounter.load();
    while (current > 0 && !m_renderedVideoCounter.compare_exchange_weak(current, current - 1)) {
    }
    // Only the step from 1 to 0 wakes updateScreen. The notify runs under m_drawnMutex so it
    // cannot fall between the waiter's predicate check and its sleep. Example: 2 to 1 wakes
    // nobody, 1 to 0 notifies, and a call at 0 changes nothing.
    if (current == 1) {
        std::lock_guard lock(m_drawnMutex);
        m_allDrawn.notify_all();
    }
}

bool CRenderScene::setCurrentGLContext()
{
    if (!m_glWidget)
        return false;
    // Makes the viewport's context current on the calling thread; returns false until initGL has
    // bound an OpenGL viewport.
    m_glWidget->makeCurrent();
    return true;
}

bool CRenderScene::isOwnTile(const QGraphicsItem* item) const
{
    // The forwarding functions below ignore a null tile or one belonging to another scene.
    return item && item->scene() == this;
}

void CRenderScene::SetScaleAndOffset(CRenderVideoOutput* tile, _VideoRendererFragment* fragment)
{
    if (isOwnTile(tile))
        tile->SetScaleAndOffset(fragment);
}

void CRenderScene::GetScaleAndOffset(CRenderVideoOutput* tile, _VideoRendererFragment* fragment)
{
    if (isOwnTile(tile))
        tile->GetScaleAndOffset(fragment);
}

void CRenderScene::PostEffectsSetSharpen(CRenderVideoOutput* tile, bool on, float value)
{
    if (isOwnTile(tile))
        tile->PostEffectsSetSharpen(on, value);
}

void CRenderScene::PostEffectsSetAutoHDR(CRenderVideoOutput* tile, bool on)
{
    if (isOwnTile(tile))
        tile->PostEffectsSetAutoHDR(on);
}

void CRenderScene::PostEffectsSetDarkenLines(CRenderVideoOutput* tile, bool on)
{
    if (isOwnTile(tile))
        tile->PostEffectsSetDarkenLines(on);
}

void CRenderScene::updateScreen()
{
    QMutexLocker locker(&m_updateLock);
    const QList<QGraphicsView*> allViews = views();
    // The repaint itself runs on the GUI thread; this only asks for it.
    if (allViews.size() == 1)
        QMetaObject::invokeMethod(allViews.first()->viewport(), qOverload<>(&QWidget::update), Qt::QueuedConnection);
    {
        std::unique_lock lock(m_drawnMutex);
        // Returns when the counter reads 0 or when 35 ms pass, whichever comes first.
        m_allDrawn.wait_for(lock, kFrameBarrierWait, [this] { return m_renderedVideoCounter.load() == 0; });
    }
    // Reset even after a timeout, so tiles that did not draw in time do not carry their counts
    // into the next wait; their late decrements stop at zero.
    m_renderedVideoCounter.store(0);
}

void CRenderScene::rememberUseOpenGL(bool works)
{
    // Writes at most once per scene, and never without a store; m_useOpenGLWritten stays false
    // until a write happens.
    if (!m_store || m_useOpenGLWritten)
        return;
    m_store->SetValue(kUseOpenGLKey, works);
    m_useOpenGLWritten = true;
}

void CRenderScene::switchToSoftwareDrawing()
{
    // Later paints of this scene take the software paths, and false is stored for later starts.
    setGlPainting(false);
    requestRepaint();
    rememberUseOpenGL(false);
    Log(Kesto::log::kError, "CRenderScene: OpenGL buffer functions missing, drawing in software from now on");
    // Told after the paint: a modal box inside a paint would run a nested event loop while the
    // draw thread keeps asking for repaints.
    QPointer<QGraphicsView> parent = m_view;
    // The box opens without blocking and deletes itself on close; the QPointer leaves it without a
    // parent if the view is gone by then.
    QTimer::singleShot(0, this, [parent] {
        auto* box = new QMessageBox(QMessageBox::Information, tr("Render message"),
                                    tr("You need to restart application."), QMessageBox::Ok, parent.data());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void CRenderScene::initGL()
{
    // Runs until one pass completes or a program is held; releaseGlResources resets both, so the
    // next OpenGL paint runs this again.
    if (m_initialized || m_shaderProgram)
        return;
    const QList<QGraphicsView*> allViews = views();
    // A viewport is bound only when the scene is shown in exactly one view.
    if (allViews.size() != 1)
        return;
    m_view = allViews.first();
    CGLWidget* glWidget = qobject_cast<CGLWidget*>(m_view->viewport());
    // When the viewport changes, the context-lost signal moves to the new widget. The direct
    // connection runs releaseGlResources synchronously in the emitting thread, before the emitter
    // goes on.
    if (glWidget != m_glWidget) {
        if (m_glWidget)
            disconnect(m_glWidget, &CGLWidget::signalContextLost, this, nullptr);
        m_glWidget = glWidget;
        if (m_glWidget)
            connect(m_glWidget, &CGLWidget::signalContextLost, this, &CRenderScene::releaseGlResources,
                    Qt::DirectConnection);
    }
    // An invalid widget leaves m_initialized false, so the next paint tries again.
    if (!m_glWidget || !m_glWidget->isValid())
        return;
    // A program of 0 is logged but does not stop initialisation; tiles then draw the grey picture.
    m_shaderProgram = m_glWidget->getShaderProgram();
    if (!m_shaderProgram)
        Log(Kesto::log::kError, "CRenderScene: no shader program, tiles show the Y plane only");
    // Atlas textures are rebuilt in the new context.
    CAtlasFonts::getInstanse()->reCreate();
    m_initialized = true;
}

void CRenderScene::releaseGlResources()
{
    // Tiles are found by their item-kind data rather than by a cast; each one frees its texture
    // and pixel buffer.
    for (QGraphicsItem* item : items()) {
        if (item->data(CRenderVideoOutput::kItemKindKey).toUInt() == CRenderVideoOutput::kTileKind)
            static_cast<CRenderVideoOutput*>(item)->releaseGlResources();
    }
    CAtlasFonts::getInstanse()->releaseTextures();
    // Cleared together with m_initialized so the next OpenGL paint runs initGL and hands out a
    // fresh program.
    m_shaderProgram = 0;
    m_initialized = false;
    requestRepaint();
}

void CRenderScene::handProgramToTiles()
{
    for (QGraphicsItem* item : items()) {
        if (item->data(CRenderVideoOutput::kItemKindKey).toUInt() != CRenderVideoOutput::kTileKind)
            continue;
        auto* tile = static_cast<CRenderVideoOutput*>(item);
        // Tiles that already report being inited keep their program. setShaderProg creates GL
        // objects, which is why this runs inside native painting.
        if (!tile->isInited() && m_shaderProgram)
            tile->setShaderProg(m_shaderProgram);
    }
}

void CRenderScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (!painter)
        return;
    // What changes from here on asks for the next paint.
    m_repaintWanted.store(false);
    // OpenGL work happens only when the scene paints with OpenGL and the painter really uses the
    // OpenGL 2 engine.
    const bool openGlPaint = isGlPainting() && painter->paintEngine() &&
                             painter->paintEngine()->type() == QPaintEngine::OpenGL2;
    if (openGlPaint) {
        initGL();
        // If the functions were resolved but the buffer set is incomplete, tiles cannot stream
        // pictures, so the scene drops to software drawing for good.
        if (Kesto::vistrel::GlFunctionsResolved() && !Kesto::vistrel::GlFunctions().hasBufferSet()) {
            switchToSoftwareDrawing();
        } else if (m_glWidget) {
            rememberUseOpenGL(true);
            painter->beginNativePainting();
            handProgramToTiles();
            painter->endNativePainting();
        } else if (!m_useOpenGLWritten) {
            Log(Kesto::log::kError, "CRenderScene: drawBackground: invalid OpenGL context");
            rememberUseOpenGL(false);
        }
    }
    // The black fill runs on every path, beneath the tiles.
    painter->fillRect(rect, Qt::black);
}

void CRenderScene::drawForeground(QPainter* painter, const QRectF& rect)
{
    Q_UNUSED(rect);
    if (!painter)
        return;
    // Held for the whole pass so texts cannot be added or removed in the middle of a draw.
    QMutexLocker locker(&m_osdLock);
    if (isGlPainting() && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::OpenGL2) {
        painter->beginNativePainting();
        for (const auto& osd : m_osds)
            osd->draw(int(sceneRect().width()));
        painter->endNativePainting();
    }
    // Marked as drawn even on the software path, where nothing drew them, so needsRedraw does not
    // keep asking for repaints.
    for (const auto& osd : m_osds)
        osd->markDrawn();
}

bool CRenderScene::needsRepaint()
{
    // Set by requestRepaint and cleared at the start of drawBackground.
    if (m_repaintWanted.load())
        return true;
    const bool glPainting = isGlPainting();
    for (QGraphicsItem* item : items()) {
        if (item->data(CRenderVideoOutput::kItemKindKey).toUInt() == CRenderVideoOutput::kTileKind &&
            static_cast<CRenderVideoOutput*>(item)->needsRepaint(glPainting))
            return true;
    }
    // Scene texts are drawn through OpenGL only.
    return glPainting && sceneTextsNeedRedraw();
}

bool CRenderScene::sceneTextsNeedRedraw()
{
    QMutexLocker locker(&m_osdLock);
    return std::any_of(m_osds.cbegin(), m_osds.cend(), [](const auto& osd) { return osd->needsRedraw(); });
}
