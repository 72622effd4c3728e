#pragma once
// Compiles the one fragment shader of the renderer into a program (no vertex shader: the
// fixed-function stage feeds it). Compile and link logs go to the log, so a bad shader is visible.

#include <QByteArray>
#include <QOpenGLContext>

#include <string>

namespace Kesto::vistrel {

struct ShaderBuild {
    GLuint shader = 0;
    GLuint program = 0;   // 0 when the build failed
    std::string failure;  // empty on success
};

// Needs a current context and the resolved entry points.
ShaderBuild BuildFragmentProgram(const QByteArray& source);
// Detaches every shader and deletes the program.
void DeleteProgram(GLuint program);
// DeleteProgram, then the shader built for it; either may be 0.
void DeleteProgramAndShader(GLuint program, GLuint shader);

}  // namespace Kesto::vistrel
