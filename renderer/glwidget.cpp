#include "glwidget.h"

#include <QFile>

#include "glfunctions.h"
#include "log.h"
#include "shaderprogram.h"

namespace {

constexpr const char* kShaderResource = ":/shaders.glsl";
// Asked as 2.1 because drivers answer a request below 3.2 with their newest compatibility
// context, while an explicit 3.x compatibility request may yield a core one (Mesa does). The
// shader needs 3.0 (GLSL 1.30); an older driver leaves tiles with the grey picture.
constexpr int kGlMajor = 2;
constexpr int kGlMinor = 1;

}  // namespace

CGLWidget::CGLWidget(QWidget* parent, const CGLWidget* shareWidget, Qt::WindowFlags flags)
    : CGLWidget(defaultFormat(), parent, shareWidget, flags)
{
}

CGLWidget::CGLWidget(const QSurfaceFormat& format, QWidget* parent, const CGLWidget* shareWidget,
                     Qt::WindowFlags flags)
    : QOpenGLWidget(parent, flags), m_shareWidget(shareWidget)
{
    setFormat(format);
    // Every repaint draws each tile whole; keeping the buffer between paints lets
    // a grab read what was drawn last.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

CGLWidget::~CGLWidget()
{
    // The context goes with the widget and takes its objects along; nothing is left to free.
    if (QOpenGLContext* current = context())
        disconnect(current, nullptr, this, nullptr);
}

QSurfaceFormat CGLWidget::defaultFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(kGlMajor, kGlMinor);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    return format;
}

void CGLWidget::initializeGL()
{
    using namespace Kesto::vistrel;
    initOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CGLWidget::releaseContextResources,
            Qt::DirectConnection);
    if (m_program)
        return;
    if (m_shareWidget) {
        m_program = m_shareWidget->getShaderProgram();
        return;
    }
    QFile file(kShaderResource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Log(Kesto::log::kError, "CGLWidget: cannot open %s", kShaderResource);
        return;
    }
    const ShaderBuild build = BuildFragmentProgram(file.readAll());
    m_shader = build.shader;
    m_program = build.program;
}

void CGLWidget::releaseContextResources()
{
    makeCurrent();
    emit signalContextLost();
    releaseProgram();
    doneCurrent();
}

void CGLWidget::releaseProgram()
{
    // The old context is current here; a shared program belongs to the widget that built it.
    if (!m_shareWidget && m_program && Kesto::vistrel::GlFunctionsResolved())
        Kesto::vistrel::DeleteProgramAndShader(m_program, m_shader);
    m_program = 0;
    m_shader = 0;
}
