#pragma once
// The world's shader programs and where their uniforms live: lit, fogged,
// instanced meshes, and see-through sprites (particles and trails). Internal
// to platform/render (it includes GL).

#include <epoxy/gl.h>

namespace sky {

// Which of the lighting features a mesh program is built with; each set is
// its own program, so a feature that is off costs nothing per pixel.
struct MeshFeatures {
  bool shadows = false;
  int shadowTaps = 1;  // 1, 4 or 9 filtered looks into the shadow map
  bool specular = false;
  bool linearLighting = false;
  bool ambientOcclusion = false;

  int key() const {
    return (shadows ? 1 : 0) | (specular ? 2 : 0) | (linearLighting ? 4 : 0) | (ambientOcclusion ? 8 : 0) |
           (shadowTaps << 4);
  }
};

// The inputs of an instanced mesh vertex, shared by every program that draws
// the mesh pass's instances (the shadow map's too): a position, a normal and
// a UV (attributes 0..2), then each instance's 4 x 4 pose (3..6) and colour
// (7); instancePose() puts the pose together.
extern const char* const kInstancedVertexInputs;

struct MeshShader {
  GLuint program = 0;
  GLint viewProjection = -1, eye = -1, texture = -1, lightDirection = -1, lightColour = -1, ambient = -1,
        unlit = -1, fogColour = -1, fogRange = -1, shininess = -1, opaque = -1, shadowMap = -1,
        shadowMatrix = -1, shadowShape = -1;

  // False, with one log line, when it does not compile or link.
  bool build(const MeshFeatures& features);
  void release();
};

struct SpriteShader {
  GLuint program = 0;
  GLint viewProjection = -1, eye = -1, texture = -1, fogRange = -1;

  bool build();
  void release();
};

}  // namespace sky
