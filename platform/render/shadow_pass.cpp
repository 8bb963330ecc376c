/*
 * Fits an orthographic box round the eye along the sun's rays and draws depth into two maps: city_
 * keeps what stands still, live_ is what the meshes sample. ensure() must succeed first; then
 * beginCity() and end() refill the kept map when needed, and beginMovers() and end() run for the
 * frame. dirty_ marks the texels of live_ to copy from city_ before movers are drawn. That copy is
 * texel for texel, so beginMovers() needs the box the city was drawn with.
 */
#include "platform/render/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log.h"
#include "platform/render/gl_program.h"
#include "platform/render/render_shaders.h"

namespace sky {
namespace {

// How far beyond the view the box reaches towards the sun, in metres: taller
// than the city's highest tower seen from a low sun.
constexpr float kReachTowardsSun = 150.0f;

// aPosition and instancePose() come from kInstancedVertexInputs, which buildProgram() puts in
// front of this text.
constexpr const char* kDepthVertex = R"(
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (instancePose() * vec4(aPosition, 1.0));
}
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Looks from the origin along the rays, so +z points to the sun and the result depends on toSun
// alone. Within about 8 degrees of vertical (cosine 0.99) the y axis is nearly parallel to the
// rays and makes a poor up, so z takes over.
glm::mat4 sunFrame(const glm::vec3& toSun) {
  const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::lookAt(glm::vec3(0.0f), -toSun, up);
}

// How far shadows reach: no further than the view does.
float shadowReach(const FrameView& view, float distance) {
  return std::max(std::min(distance, view.farClip), view.nearClip + 1e-3f);
}

}  // namespace

ShadowBox ShadowBox::fit(const FrameView& view, const glm::vec3& toSun, float distance, int mapSize,
                         float margin) {
  const float radius = shadowReach(view, distance) * (1.0f + std::max(margin, 0.0f));
  // The sun's own frame, the same whatever the camera does.
  const glm::mat4 lightView = sunFrame(toSun);
  // With a reach of 100 m, a margin of 0.25 and 2000 texels, radius is 125 and a texel 0.125 m; an
  // eye at x 10.3 snaps to 10.25. Depth is not snapped, as it does not shift the texel grid.
  const float texel = 2.0f * radius / float(mapSize);
  glm::vec3 c = glm::vec3(lightView * glm::vec4(view.eye, 1.0f));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Eye space looks down -Z: depth along the sun's rays is -z.
  const glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                          -c.z - radius - kReachTowardsSun, -c.z + radius);
  const glm::mat4 lightViewProjection = projection * lightView;
  return {lightViewProjection, Frustum(lightViewProjection), texel, toSun, c, radius};
}

// A box never fitted has radius 0 and covers nothing. The eye goes into the frame of the stored
// toSun, where centre was measured, and its largest axis offset plus the reach must fit: radius
// 125 and reach 100 let it drift 25 m along an axis.
bool ShadowBox::covers(const FrameView& view, const glm::vec3& sun, float distance) const {
  // A sun that has turned by more than a few hundredths of a degree moves every shadow.
  if (radius <= 0.0f || glm::dot(sun, toSun) < 1.0f - 1e-7f) return false;
  const glm::vec3 eye = glm::vec3(sunFrame(toSun) * glm::vec4(view.eye, 1.0f));
  const glm::vec3 off = glm::abs(eye - centre);
  return std::max({off.x, off.y, off.z}) + shadowReach(view, distance) <= radius;
}

void ShadowPass::setFilter(bool filtered) {
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, live_.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindTexture(GL_TEXTURE_2D, 0);
  filtered_ = filtered;
}

bool ShadowPass::buildProgram() {
  const std::string vertex = std::string(kInstancedVertexInputs) + kDepthVertex;
  program_ = gl::linkProgram(vertex.c_str(), kDepthFragment, "shadow");
  if (!program_) return false;
  lightViewProjection_ = glGetUniformLocation(program_, "uLightViewProjection");
  return true;
}

// A new size reuses the GL names and replaces the storage. Both maps are made here, since a depth
// blit needs matching formats.
bool ShadowPass::allocate(Target& target, int mapSize) {
  if (!target.texture) glGenTextures(1, &target.texture);
  if (!target.framebuffer) glGenFramebuffers(1, &target.framebuffer);
  glBindTexture(GL_TEXTURE_2D, target.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, mapSize, mapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return complete;
}

bool ShadowPass::ensure(int mapSize, bool filtered) {
  if (unsupported_) return false;
  if (live_.texture && size_ == mapSize) {
    if (filtered != filtered_) setFilter(filtered);
    return true;
  }
  if (!program_ && !buildProgram()) {
    unsupported_ = true;
    log::warn("Renderer: shadows are off for this run (their shader does not build)");
    return false;
  }
  const bool complete = allocate(live_, mapSize) && allocate(city_, mapSize);
  // A size beyond the driver's limit or a lack of memory shows up as a GL error, so completeness
  // is not the sole test.
  if (!complete || glGetError() != GL_NO_ERROR) {
    release();
    unsupported_ = true;
    log::warn("Renderer: shadows are off for this run (this GL cannot draw a {} x {} depth map)", mapSize,
              mapSize);
    return false;
  }
  // Only the map the meshes read compares depths as it is sampled.
  glBindTexture(GL_TEXTURE_2D, live_.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  setFilter(filtered);
  size_ = mapSize;
  cityDrawn_ = false;
  dirty_ = {0, 0, size_, size_};
  return true;
}

// GL ignores the name 0 in these deletes, so this works after a half-done allocate() and twice in
// a row. unsupported_ is kept.
void ShadowPass::release() {
  glDeleteProgram(program_);
  for (Target* t : {&live_, &city_}) {
    glDeleteTextures(1, &t->texture);
    glDeleteFramebuffers(1, &t->framebuffer);
    *t = {};
  }
  program_ = 0;
  size_ = 0;
  cityDrawn_ = false;
}

void ShadowPass::bind(const Target& target, const ShadowBox& box) {
  // Saved for end(). There is one slot, so a second begin before end() would overwrite it with the
  // shadow map's own framebuffer.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Both sides cast, so open shapes (the ground, signs) shade too; the depth
  // slides back with the slope of each face so lit faces never shade themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 2.0f);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(program_);
  glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(box.lightViewProjection));
}

void ShadowPass::beginCity(const ShadowBox& box) {
  bind(city_, box);
  glClear(GL_DEPTH_BUFFER_BIT);
  cityDrawn_ = true;
  // live_ still holds the old city outside the last movers' area, so the whole of it is now out of
  // date.
  dirty_ = {0, 0, size_, size_};
}

void ShadowPass::beginMovers(const ShadowBox& box, const glm::vec4& moversArea) {
  bind(live_, box);
  // Only where the last ones were: all of it is millions of texels a frame.
  if (dirty_.x < dirty_.z && dirty_.y < dirty_.w) {
    // Skipped when dirty_ is empty, as live_ then already matches city_.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, city_.framebuffer);
    glBlitFramebuffer(dirty_.x, dirty_.y, dirty_.z, dirty_.w, dirty_.x, dirty_.y, dirty_.z, dirty_.w,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, live_.framebuffer);
  }
  // A texel round it for the rasteriser's rounding.
  const glm::vec4 texels = (moversArea * 0.5f + 0.5f) * float(size_);
  // Kept for the next copy, so movers drawn outside moversArea would leave their shadows behind.
  // On 2048 texels (-0.5, 0, 0.25, 0.5) becomes (511, 1023, 1281, 1537); an inverted area such as
  // (1, 1, -1, -1) becomes (2047, 2047, 1, 1), which counts as empty.
  dirty_ = glm::clamp(glm::ivec4(int(std::floor(texels.x)) - 1, int(std::floor(texels.y)) - 1,
                                 int(std::ceil(texels.z)) + 1, int(std::ceil(texels.w)) + 1),
                      0, size_);
}

// Depth test, blending, culling and the program stay as bind() set them, so whatever draws next
// must set its own.
void ShadowPass::end() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

}  // namespace sky
