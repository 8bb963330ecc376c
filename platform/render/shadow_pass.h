#pragma once
// The sun's shadow map: one depth picture of the casters seen from the sun,
// through an upright box round everything within the shadow distance of the
// eye (shadows have faded out past it), so it keeps its size and place as the
// camera turns. It is wider than that by a margin and stays put while the eye
// moves within it, so the city's part of the map can be drawn once and kept:
// each frame the kept city depth is copied back where the last frame's
// movers were and only what moves is drawn over it. When the box does move,
// it moves in whole texels, so shadow edges stay still; it reaches far
// towards the sun so that a tower behind the camera still shades the street
// in front of it. Internal to platform/render.

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/render/frame_view.h"

namespace sky {

struct ShadowBox {
  glm::mat4 lightViewProjection;  // world to the map's clip space
  Frustum bounds;                 // the box's six faces, for culling casters
  float texel;                    // one texel of the map, in metres
  glm::vec3 toSun{0.0f, 1.0f, 0.0f};
  glm::vec3 centre{0.0f};  // in the sun's frame
  float radius = 0.0f;     // half the box's side

  // The box round what lies within `distance` metres of the view's eye,
  // widened by `margin` (a share of the distance), the sun shining from
  // `toSun` (unit), on a `mapSize`-texel map.
  static ShadowBox fit(const FrameView& view, const glm::vec3& toSun, float distance, int mapSize,
                       float margin = 0.0f);
  // Whether this box still holds all within `distance` of the view's eye
  // with the sun shining from `toSun`.
  bool covers(const FrameView& view, const glm::vec3& toSun, float distance) const;
};

class ShadowPass {
 public:
  ShadowPass() = default;
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // A `mapSize`-texel map, read back through the hardware's 2 x 2 filter
  // when `filtered` (soft edges) or texel by texel. False when this context
  // cannot draw depth maps; says so in one log line the first time, and stays
  // false for the run. A new size loses the kept city depth.
  bool ensure(int mapSize, bool filtered);
  void release();

  // Between a begin and end(), instanced draws go into the map with the depth
  // program (attributes as the mesh pass's) bound. beginCity() starts the kept
  // city depth afresh. beginMovers() draws over the map the frame reads once
  // the kept city depth is copied back where the last movers were (all of it
  // after the city was drawn again); `moversArea` is where this frame's go,
  // in the map's clip space (lowest x and y, highest x and y). end() gives
  // back the framebuffer, viewport and state that were there before.
  void beginCity(const ShadowBox& box);
  void beginMovers(const ShadowBox& box, const glm::vec4& moversArea);
  void end();

  // Whether the kept city depth is there to copy (false after a new size).
  bool hasCity() const { return cityDrawn_; }
  GLuint depthTexture() const { return live_.texture; }
  int mapSize() const { return size_; }

 private:
  struct Target {
    GLuint texture = 0;
    GLuint framebuffer = 0;
  };
  bool buildProgram();
  bool allocate(Target& target, int mapSize);
  void setFilter(bool filtered);
  void bind(const Target& target, const ShadowBox& box);

  GLuint program_ = 0;
  GLint lightViewProjection_ = -1;
  Target live_;  // what the frame's meshes read
  Target city_;  // what stands still, kept between frames
  int size_ = 0;
  bool filtered_ = true;
  bool unsupported_ = false;
  bool cityDrawn_ = false;
  glm::ivec4 dirty_{0};  // texels (x0, y0, x1, y1) where the read map may differ from the city's
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {};
};

}  // namespace sky
