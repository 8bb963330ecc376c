/*
 * Builds a GL program from two shader bodies: each is compiled behind the shared header, then both
 * are linked. A failure at any stage is logged, frees what was made so far and comes back as 0.
 */
#include "platform/render/gl_program.h"

#include "platform/log.h"

namespace sky::gl {
namespace {

constexpr const char* kShaderHeader = "#version 330 core\nprecision highp float;\n";

GLuint compile(GLenum stage, const char* body, std::string_view what) {
  const GLuint shader = glCreateShader(stage);
  // GLSL wants the version line first, so the header precedes the body; the null lengths below
  // mean both strings are null-terminated.
  const char* sources[] = {kShaderHeader, body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log::error("Renderer: the {} {} shader does not compile: {}", what,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint linkProgram(const char* vertexBody, const char* fragmentBody, std::string_view what) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, what);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, what);
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The program still holds the attached shaders, so this only marks them to go when it does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    log::error("Renderer: the {} shaders do not link: {}", what, text);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace sky::gl
