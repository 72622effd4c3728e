/*
 * Builds a GL program from one fragment shader source and tears such programs down, all through
 * the entry points returned by GlFunctions. BuildFragmentProgram goes through create shader, set
 * source, compile, create program, attach and link in that order. If any step fails, it logs the
 * failure with any info log, deletes whatever was made so far and returns a build holding the
 * failure text with its handles zeroed. On success the caller gets both the shader and the program
 * handles. Both delete functions skip zero handles.
 */
#include "shaderprogram.h"

#include <vector>

#include "glfunctions.h"
#include "log.h"

namespace Kesto::vistrel {
namespace {

// OpenGL error report call sites of the build steps.
constexpr int kSiteCreateShader = 145;
constexpr int kSiteShaderSource = 149;
constexpr int kSiteAttachShader = 160;

template <typename GetLength, typename GetLog>
std::string ReadInfoLog(GLuint object, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so a length of 0 or 1 means the log is
    // empty.
    if (length <= 1)
        return {};
    // One extra zero byte keeps the text terminated even if the driver writes the full length
    // without a null.
    std::vector<char> text(size_t(length) + 1, '\0');
    getLog(object, length, nullptr, text.data());
    return text.data();
}

// Because cleanup happens here, each early return in the build frees the shader and program made
// before the failing step.
ShaderBuild Fail(ShaderBuild build, const char* failure, const std::string& infoLog = {})
{
    Log(log::kError, "CGLWidget: %s%s%s", failure, infoLog.empty() ? "" : ": ", infoLog.c_str());
    DeleteProgramAndShader(build.program, build.shader);
    return {0, 0, failure};
}

}  // namespace

ShaderBuild BuildFragmentProgram(const QByteArray& source)
{
    const GlEntryPoints& gl = GlFunctions();
    ShaderBuild build;
    if (!gl.createShader || !gl.createProgram)
        return Fail(build, "Shader functions missing");
    build.shader = gl.createShader(GL_FRAGMENT_SHADER);
    if (!CheckGlError(kSiteCreateShader) || !build.shader)
        return Fail(build, "Create shader failed");
    const char* text = source.constData();
    const GLint length = GLint(source.size());
    gl.shaderSource(build.shader, 1, &text, &length);
    if (!CheckGlError(kSiteShaderSource))
        return Fail(build, "Shader source failed");
    gl.compileShader(build.shader);
    GLint compiled = GL_FALSE;
    gl.getShaderiv(build.shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
        return Fail(build, "Shader compiling failed", ReadInfoLog(build.shader, gl.getShaderiv, gl.getShaderInfoLog));
    build.program = gl.createProgram();
    if (!build.program)
        return Fail(build, "Create program failed");
    gl.attachShader(build.program, build.shader);
    if (!CheckGlError(kSiteAttachShader))
        return Fail(build, "Error attaching shader");
    gl.linkProgram(build.program);
    GLint linked = GL_FALSE;
    gl.getProgramiv(build.program, GL_LINK_STATUS, &linked);
    // The log is read before checking the status so that a successful link with warnings still
    // gets logged.
    const std::string linkLog = ReadInfoLog(build.program, gl.getProgramiv, gl.getProgramInfoLog);
    if (linked != GL_TRUE)
        return Fail(build, "Link program failed", linkLog);
    if (!linkLog.empty())
        Log(log::kInfo, "CGLWidget: shader linked: %s", linkLog.c_str());
    return build;
}

void DeleteProgram(GLuint program)
{
    const GlEntryPoints& gl = GlFunctions();
    if (!program || !gl.deleteProgram)
        return;
    GLint count = 0;
    gl.getProgramiv(program, GL_ATTACHED_SHADERS, &count);
    // Attached shaders are detached, but not deleted, before the program goes;
    // DeleteProgramAndShader deletes the build's own shader separately.
    if (count > 0) {
        std::vector<GLuint> shaders(size_t(count), 0);
        gl.getAttachedShaders(program, count, nullptr, shaders.data());
        for (GLuint shader : shaders)
            gl.detachShader(program, shader);
    }
    gl.deleteProgram(program);
}

void DeleteProgramAndShader(GLuint program, GLuint shader)
{
    DeleteProgram(program);
    if (const GlEntryPoints& gl = GlFunctions(); shader && gl.deleteShader)
        gl.deleteShader(shader);
}

}  // namespace Kesto::vistrel
