/*
 * Fills a process-wide table of OpenGL buffer and shader entry points by name lookup, and checks
 * GL errors through Qt's 2.1 functions. ResolveGlEntryPoints probes the ARB and core buffer sets
 * and takes the complete one, core first. It then looks up the shader functions whatever set was
 * chosen. initOpenGLFunctions runs it once with the current context's getProcAddress and stores
 * the result in g_gl, which GlFunctions and GlFunctionsResolved read. CheckGlError reads
 * glGetError through LegacyGl and reports through FormatGlError.
 */
#include "glfunctions.h"

#include <QtOpenGL/QOpenGLVersionFunctionsFactory>

#include <array>
#include <cstdio>
#include <mutex>

#include "log.h"

namespace Kesto::vistrel {
namespace {

// The first nine names of each set decide whether that set is usable.
constexpr size_t kDecidingNames = 9;
// Slot order must match TakeBufferSet: slot i of either array fills the same table field, so the
// two arrays stay parallel.
constexpr std::array<const char*, 10> kArbBufferNames = {
    "glGenBuffersARB",  "glBindBufferARB", "glBufferDataARB",   "glBufferSubDataARB",    "glDeleteBuffersARB",
    "glGetBufferParameterivARB", "glMapBufferARB", "glUnmapBufferARB", "glUseProgramObjectARB",
    "glGetAttachedObjectsARB"};
constexpr std::array<const char*, 10> kCoreBufferNames = {
    "glGenBuffers",  "glBindBuffer", "glBufferData", "glBufferSubData", "glDeleteBuffers", "glGetBufferParameteriv",
    "glMapBuffer",   "glUnmapBuffer", "glUseProgram", "glGetProgramiv"};

struct FoundSet {
    std::array<QFunctionPointer, 10> procs{};
    bool complete = false;
};

// Every name is looked up, but only a null among the first nine marks the set incomplete, so the
// tenth may be missing.
FoundSet LookUpSet(const GlProcLookup& lookup, const std::array<const char*, 10>& names)
{
    FoundSet set;
    set.complete = true;
    for (size_t i = 0; i < names.size(); ++i) {
        set.procs[i] = lookup(names[i]);
        if (i < kDecidingNames && !set.procs[i])
            set.complete = false;
    }
    return set;
}

template <typename T>
void Assign(T& target, QFunctionPointer proc)
{
    target = reinterpret_cast<T>(proc);
}

// Copies only slots 0 to 8; the tenth looked-up pointer is never stored.
void TakeBufferSet(GlEntryPoints& gl, const FoundSet& set)
{
    Assign(gl.genBuffers, set.procs[0]);
    Assign(gl.bindBuffer, set.procs[1]);
    Assign(gl.bufferData, set.procs[2]);
    Assign(gl.bufferSubData, set.procs[3]);
    Assign(gl.deleteBuffers, set.procs[4]);
    Assign(gl.getBufferParameteriv, set.procs[5]);
    Assign(gl.mapBuffer, set.procs[6]);
    Assign(gl.unmapBuffer, set.procs[7]);
    Assign(gl.useProgram, set.procs[8]);
}

// These are looked up whatever buffer set was chosen, so any of them may stay null when the driver
// lacks it.
void TakeShaderFunctions(GlEntryPoints& gl, const GlProcLookup& lookup)
{
    Assign(gl.createShader, lookup("glCreateShader"));
    Assign(gl.shaderSource, lookup("glShaderSource"));
    Assign(gl.compileShader, lookup("glCompileShader"));
    Assign(gl.getShaderiv, lookup("glGetShaderiv"));
    Assign(gl.getShaderInfoLog, lookup("glGetShaderInfoLog"));
    Assign(gl.createProgram, lookup("glCreateProgram"));
    Assign(gl.attachShader, lookup("glAttachShader"));
    Assign(gl.bindAttribLocation, lookup("glBindAttribLocation"));
    Assign(gl.linkProgram, lookup("glLinkProgram"));
    Assign(gl.deleteShader, lookup("glDeleteShader"));
    Assign(gl.deleteProgram, lookup("glDeleteProgram"));
    Assign(gl.getAttachedShaders, lookup("glGetAttachedShaders"));
    Assign(gl.detachShader, lookup("glDetachShader"));
    Assign(gl.getProgramInfoLog, lookup("glGetProgramInfoLog"));
    Assign(gl.getUniformLocation, lookup("glGetUniformLocation"));
    Assign(gl.uniform2fv, lookup("glUniform2fv"));
    // glGetProgramiv is a core name; the ARB set has no twin of it.
    Assign(gl.getProgramiv, lookup("glGetProgramiv"));
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

GlEntryPoints g_gl;
bool g_resolved = false;
std::once_flag g_resolveOnce;

}  // namespace

GlEntryPoints ResolveGlEntryPoints(const GlProcLookup& lookup)
{
    GlEntryPoints gl;
    const FoundSet arb = LookUpSet(lookup, kArbBufferNames);
    Log(log::kInfo, "initOpenGLFunctions: useARB=%s", BoolText(arb.complete));
    const FoundSet core = LookUpSet(lookup, kCoreBufferNames);
    Log(log::kInfo, "initOpenGLFunctions: useV2Gl=%s", BoolText(core.complete));
    gl.useCore = core.complete;
    // Core wins even when the ARB set is also complete. With neither set complete, the buffer
    // fields stay null and hasBufferSet returns false.
    gl.useArb = arb.complete && !core.complete;
    if (gl.useCore)
        TakeBufferSet(gl, core);
    else if (gl.useArb)
        TakeBufferSet(gl, arb);
    TakeShaderFunctions(gl, lookup);
    return gl;
}

const GlEntryPoints& GlFunctions()
{
    return g_gl;
}

bool GlFunctionsResolved()
{
    return g_resolved;
}

void initOpenGLFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Without a current context this returns before call_once. The once flag is then not spent, so
    // a later call can still resolve the table.
    if (!context)
        return;
    std::call_once(g_resolveOnce, [context] {
        g_gl = ResolveGlEntryPoints([context](const char* name) { return context->getProcAddress(name); });
        g_resolved = true;
    });
}

QOpenGLFunctions_2_1* LegacyGl()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return nullptr;
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context);
    // A null from the factory is passed through as null, and an initialisation failure also yields
    // null.
    if (functions && !functions->initializeOpenGLFunctions())
        return nullptr;
    return functions;
}

std::string FormatGlError(unsigned int code, int callSite)
{
    static constexpr std::array<const char*, 6> kNames = {"GL_INVALID_ENUM",    "GL_INVALID_VALUE",
                                                          "GL_INVALID_OPERATION", "GL_STACK_OVERFLOW",
                                                          "GL_STACK_UNDERFLOW",  "GL_OUT_OF_MEMORY"};
    std::string text = "OpenGL error: " + std::to_string(code);
    // The six standard GL error codes are consecutive from GL_INVALID_ENUM, so the offset indexes
    // kNames. For example, 0x0502 (1282) gives index 2, GL_INVALID_OPERATION, and call site 7
    // yields "OpenGL error: 1282 GL_INVALID_OPERATION openglInit 7".
    if (code >= GL_INVALID_ENUM && code < GL_INVALID_ENUM + kNames.size())
        text += std::string(" ") + kNames[code - GL_INVALID_ENUM] + " ";
    else
        text += " Unknown error !!!!!!! ";
    return text + "openglInit " + std::to_string(callSite);
}

bool CheckGlError(int callSite)
{
    // With no usable context this returns false without reading any error, the same result as when
    // an error is found.
    QOpenGLFunctions_2_1* gl = LegacyGl();
    if (!gl)
        return false;
    const GLenum code = gl->glGetError();
    if (code == GL_NO_ERROR)
        return true;
    const std::string text = FormatGlError(code, callSite);
    std::fprintf(stderr, "%s\n", text.c_str());
    Log(log::kError, "%s", text.c_str());
    return false;
}

}  // namespace Kesto::vistrel
