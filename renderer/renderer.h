#pragma once
// The renderer's view: a frameless graphics view over one CRenderScene whose viewport is an
// OpenGL widget or, without OpenGL, a plain widget. A draw thread ticks every 40 ms and the view
// repaints on a tick when the scene has something new to show (a picture, overlays, texts, a
// blink step, a layout change); nothing else repaints it but the window system's own paints.

#include <QGraphicsView>
#include <QLocale>

#include <memory>

#include "vistrelexport.h"

class CDrawThread;
class CGLWidget;
class CRenderScene;

class VISTREL_EXPORT CRenderer : public QGraphicsView {
    Q_OBJECT

public:
    // useOpenGL is honoured only where the platform can give an OpenGL context (never on the
    // offscreen platform); otherwise the view draws in software.
    CRenderer(const QRect& rect, Qt::WindowFlags flags, bool useOpenGL, CGLWidget* shareWidget,
              QLocale::Language language, QWidget* parent = nullptr);
    ~CRenderer() override;

    CRenderScene* getScene() const { return m_scene.get(); }
    CGLWidget* getGlWidget() const { return m_glWidget; }
    void updateGlWidget();
    // Stops the repaint ticks; the destructor does it as well.
    void stopDraw();

    // Whether an OpenGL viewport can work here: a platform with OpenGL that gives a context.
    static bool isOpenGLAvailable();

public slots:
    void slotUpdate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CGLWidget* m_glWidget = nullptr;
    std::unique_ptr<CRenderScene> m_scene;
    std::unique_ptr<CDrawThread> m_drawThread;
};
