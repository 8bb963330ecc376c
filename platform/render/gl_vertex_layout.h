#pragma once
// How the renderers describe their vertices to GL. Internal to platform/render.

#include <epoxy/gl.h>

#include <cstddef>

namespace sky::gl {

// Switches vertex attribute `index` on and points it at `count` values of `type`,
// `offset` bytes into each vertex of `stride` bytes in the bound array buffer;
// normalised integers read as 0..1.
inline void vertexAttribute(GLuint index, GLint count, GLenum type, GLsizei stride, size_t offset,
                            bool normalised = false) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, normalised ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

}  // namespace sky::gl
