#pragma once
// Shader programs of the renderers. Every shader body is written in the GLES 3.0
// subset and gets one header line: a phone build swaps only that line for
// "#version 300 es". Internal to platform/render (it includes GL).

#include <epoxy/gl.h>

#include <string_view>

namespace sky::gl {

// The linked program of a vertex and a fragment shader body; 0, with one log
// line naming `what`, when either does not compile or they do not link.
GLuint linkProgram(const char* vertexBody, const char* fragmentBody, std::string_view what);

}  // namespace sky::gl
