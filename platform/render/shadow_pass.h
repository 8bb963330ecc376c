#pragma once
// The sun's shadow map: one depth picture of the casters seen from the sun,
// through an upright box fitted round what the camera sees out to the
// shadow distance. The box is a sphere's square, so it keeps its size as the
// camera turns, and it moves in whole texels, so shadow edges stay still while
// the camera flies; it reaches far towards the sun so that a tower behind the
// camera still shades the street in front of it. Internal to platform/render.

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/render/frame_view.h"

namespace sky {

struct ShadowBox {
  glm::mat4 lightViewProjection;  // world to the map's clip space
  Frustum bounds;                 // the box's six faces, for culling casters
  float texel;                    // one texel of the map, in metres

  // The box for a camera's `view`, the sun shining from `toSun` (unit), out
  // to `distance` metres, on a `mapSize`-texel map.
  static ShadowBox fit(const FrameView& view, const glm::vec3& toSun, float distance, int mapSize);
};

class ShadowPass {
 public:
  ShadowPass() = default;
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // A `mapSize`-texel map, read back through the hardware's 2 x 2 filter
  // when `filtered` (soft edges) or texel by texel. False when this context
  // cannot draw depth maps; says so in one log line the first time, and stays
  // false for the run.
  bool ensure(int mapSize, bool filtered);
  void release();

  // Between begin and end, instanced draws go into the map with the depth
  // program (attributes as the mesh pass's) bound. end() gives back the
  // framebuffer, viewport and state that were there before.
  void begin(const ShadowBox& box);
  void end();

  GLuint depthTexture() const { return texture_; }
  int mapSize() const { return size_; }

 private:
  bool buildProgram();
  void setFilter(bool filtered);

  GLuint program_ = 0;
  GLint lightViewProjection_ = -1;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int size_ = 0;
  bool filtered_ = true;
  bool unsupported_ = false;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {};
};

}  // namespace sky
