#pragma once
// The OpenGL viewport of the renderer view: a compatibility-profile QOpenGLWidget (the tiles
// draw with fixed-function calls) that builds the YUV fragment shader once per context. Qt gives
// the widget a new context when it moves to another window (put into a layout after being shown
// on its own, for instance): everything built in the old one is freed before that context goes,
// and built again in the new one.

#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include "vistrelexport.h"

class VISTREL_EXPORT CGLWidget : public QOpenGLWidget {
    Q_OBJECT

public:
    explicit CGLWidget(QWidget* parent = nullptr, const CGLWidget* shareWidget = nullptr,
                       Qt::WindowFlags flags = {});
    CGLWidget(const QSurfaceFormat& format, QWidget* parent, const CGLWidget* shareWidget,
              Qt::WindowFlags flags = {});
    ~CGLWidget() override;

    // Double buffer, depth, RGBA with alpha, compatibility profile.
    static QSurfaceFormat defaultFormat();

    // 0 while no program is built (tiles then show a grey picture).
    unsigned int getShaderProgram() const { return m_program; }

signals:
    // The context is about to be replaced and is current: free what was built in it.
    void signalContextLost();

protected:
    void initializeGL() override;

private:
    void releaseContextResources();
    void releaseProgram();

    const CGLWidget* m_shareWidget = nullptr;
    unsigned int m_shader = 0;
    unsigned int m_program = 0;
};
