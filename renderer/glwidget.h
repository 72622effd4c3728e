#pragma once
// The OpenGL viewport of the renderer view: a compatibility-profile QOpenGLWidget (the tiles
// draw with fixed-function calls) that builds the YUV fragment shader once.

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

    // Double buffer, depth, RGBA with alpha, compatibility profile.
    static QSurfaceFormat defaultFormat();

    // 0 while no program is built (tiles then show a grey picture).
    unsigned int getShaderProgram() const { return m_program; }

protected:
    void initializeGL() override;

private:
    const CGLWidget* m_shareWidget = nullptr;
    unsigned int m_shader = 0;
    unsigned int m_program = 0;
};
