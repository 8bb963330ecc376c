#pragma once
// The world's two shader programs and where their uniforms live: lit, fogged,
// instanced meshes, and see-through sprites (particles and trails). Internal
// to platform/render (it includes GL).

#include <epoxy/gl.h>

namespace sky {

struct MeshShader {
  GLuint program = 0;
  GLint viewProjection = -1, eye = -1, texture = -1, lightDirection = -1, lightColour = -1, ambient = -1,
        unlit = -1, fogColour = -1, fogRange = -1;

  // False, with one log line, when it does not compile or link.
  bool build();
  void release();
};

struct SpriteShader {
  GLuint program = 0;
  GLint viewProjection = -1, eye = -1, texture = -1, fogRange = -1;

  bool build();
  void release();
};

}  // namespace sky
