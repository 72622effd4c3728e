#pragma once
// The renderer's OpenGL entry points. Buffer and shader functions are looked up by name (ARB or
// core form, whichever the driver has); fixed-function drawing goes through Qt's versioned
// functions of the current compatibility-profile context.

#include <QOpenGLContext>
#include <QtOpenGL/QOpenGLFunctions_2_1>

#include <functional>
#include <string>

namespace Kesto::vistrel {

using GlProcLookup = std::function<QFunctionPointer(const char*)>;

struct GlEntryPoints {
    // Buffer set: the core functions, or their ARB twins when only those exist.
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC bufferSubData = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLGETBUFFERPARAMETERIVPROC getBufferParameteriv = nullptr;
    PFNGLMAPBUFFERPROC mapBuffer = nullptr;
    PFNGLUNMAPBUFFERPROC unmapBuffer = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    // Shader functions (core names only).
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLGETATTACHEDSHADERSPROC getAttachedShaders = nullptr;
    PFNGLDETACHSHADERPROC detachShader = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM2FVPROC uniform2fv = nullptr;

    bool useArb = false;
    bool useCore = false;

    bool hasBufferSet() const { return useArb || useCore; }
};

// Fills a table through the given lookup: the core buffer set wins when complete, else the ARB
// set when complete, else neither is in use.
GlEntryPoints ResolveGlEntryPoints(const GlProcLookup& lookup);

// The process-wide table; filled once from the current context by initOpenGLFunctions.
const GlEntryPoints& GlFunctions();
bool GlFunctionsResolved();
// Needs a current context; later calls keep the first result.
void initOpenGLFunctions();

// Fixed-function calls of the current context; null without a current compatibility context.
QOpenGLFunctions_2_1* LegacyGl();

// Reads glGetError: true when there is none, otherwise reports it (standard error and log).
bool CheckGlError(int callSite);
std::string FormatGlError(unsigned int code, int callSite);

}  // namespace Kesto::vistrel
