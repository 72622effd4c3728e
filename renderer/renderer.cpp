#include "renderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QSurfaceFormat>

#include "drawthread.h"
#include "glwidget.h"
#include "log.h"
#include "renderscene.h"

namespace {

constexpr Qt::WindowFlags kViewportFlags = Qt::CustomizeWindowHint | Qt::FramelessWindowHint;

QWidget* CreateViewport(bool openGl, CGLWidget* shareWidget, CGLWidget** glWidget)
{
    QWidget* viewport = nullptr;
    if (openGl) {
        *glWidget = new CGLWidget(nullptr, shareWidget, kViewportFlags);
        viewport = *glWidget;
    } else {
        viewport = new QWidget(nullptr, kViewportFlags);
    }
    viewport->setContentsMargins(0, 0, 0, 0);
    return viewport;
}

}  // namespace

bool CRenderer::isOpenGLAvailable()
{
    // These platforms have no OpenGL windows; a QOpenGLWidget on them crashes when shown.
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal")
        return false;
    QOpenGLContext context;
    context.setFormat(CGLWidget::defaultFormat());
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    const bool current = context.makeCurrent(&surface);
    if (current)
        context.doneCurrent();
    return current;
}

CRenderer::CRenderer(const QRect& rect, Qt::WindowFlags flags, bool useOpenGL, CGLWidget* shareWidget,
                     QLocale::Language language, QWidget* parent)
    : QGraphicsView(parent)
{
    setWindowFlags(flags);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QLocale locale(language, QLocale::AnyTerritory);
    setLocale(locale);
    setViewportMargins(0, 0, 0, 0);
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    resize(rect.width(), rect.height());
    move(rect.left(), rect.top());

    const bool openGl = useOpenGL && isOpenGLAvailable();
    if (useOpenGL && !openGl)
        Log(Kesto::log::kError, "CRenderer: OpenGL not available on platform \"%s\", drawing in software",
            qPrintable(QGuiApplication::platformName()));
    if (openGl) {
        // The window composes the viewport through a context of the default format, and the
        // viewport's context shares with it: both must be compatibility contexts, set before the
        // top-level window is first shown.
        QSurfaceFormat::setDefaultFormat(CGLWidget::defaultFormat());
    }
    QWidget* viewport = CreateViewport(openGl, shareWidget, &m_glWidget);
    viewport->setGeometry(1, 1, rect.width(), rect.height());
    setViewport(viewport);
    QGraphicsView::viewport()->setContentsMargins(0, 0, 0, 0);
    setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setCacheMode(QGraphicsView::CacheNone);

    m_scene = std::make_unique<CRenderScene>(nullptr, locale);
    m_scene->setGlPainting(openGl);
    m_scene->setSceneRect(1, 1, rect.width(), rect.height());
    setScene(m_scene.get());
    show();

    m_drawThread = std::make_unique<CDrawThread>(m_scene.get());
    connect(m_drawThread.get(), &CDrawThread::signalUpdate, this, &CRenderer::slotUpdate, Qt::QueuedConnection);
    m_drawThread->start(QThread::HighestPriority);
}

CRenderer::~CRenderer()
{
    stopDraw();
    setScene(nullptr);
    m_scene.reset();
}

void CRenderer::stopDraw()
{
    if (!m_drawThread)
        return;
    m_drawThread->stop();
    m_drawThread.reset();
}

void CRenderer::slotUpdate()
{
    // A tick repaints only what changed: a still picture costs nothing, however long it stays.
    if (m_scene && !m_scene->needsRepaint())
        return;
    updateGlWidget();
}

void CRenderer::updateGlWidget()
{
    // Automatic viewport updates are off, so the viewport itself is asked in both modes.
    if (m_glWidget)
        m_glWidget->update();
    else
        viewport()->update();
}

void CRenderer::resizeEvent(QResizeEvent* event)
{
    if (!m_scene)
        return;
    m_scene->setSceneRect(0, 0, event->size().width(), event->size().height());
    m_scene->RecalcVideoItemsSizes();
}
