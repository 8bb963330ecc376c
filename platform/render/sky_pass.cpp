#include "platform/render/sky_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/directional_light.h"
#include "platform/render/frame_view.h"
#include "platform/render/gl_program.h"
#include "platform/transform.h"

namespace sky {
namespace {

// One triangle that covers the screen, at the far depth. Each corner carries
// the ray from the eye to the far-plane point behind it; the projection keeps
// that plane's w the same everywhere, so the rays interpolate straight across
// the screen.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Lean per pixel, as it shades most of the picture on a software renderer:
// no pow, no normalize. uSunShape: x the cosine where the disc's soft rim
// begins, y one over the rim's width (in cosine), z the glow's strength.
constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSunShape;
layout(location = 0) out vec4 fragColour;
void main() {
  float scale = inversesqrt(dot(vRay, vRay));
  float down = 1.0 - clamp(vRay.y * scale, 0.0, 1.0);
  float toSun = dot(vRay, uSunDirection) * scale;
  float g = max(toSun, 0.0);
  g *= g; g *= g; g *= g;  // the glow falls off as the 8th power
  g *= g * g;              // and then cubed: the 24th
  vec3 colour = mix(uZenith, uHorizon, down * down * down) + uSunColour * (uSunShape.z * g);
  float disc = clamp((toSun - uSunShape.x) * uSunShape.y, 0.0, 1.0);
  fragColour = vec4(mix(colour, uSunColour, disc), 1.0);
}
)";

}  // namespace

bool SkyPass::build() {
  program_ = gl::linkProgram(kSkyVertex, kSkyFragment, "sky");
  if (!program_) return false;
  inverseViewProjection_ = glGetUniformLocation(program_, "uInverseViewProjection");
  eye_ = glGetUniformLocation(program_, "uEye");
  horizon_ = glGetUniformLocation(program_, "uHorizon");
  zenith_ = glGetUniformLocation(program_, "uZenith");
  sunDirection_ = glGetUniformLocation(program_, "uSunDirection");
  sunColour_ = glGetUniformLocation(program_, "uSunColour");
  sunShape_ = glGetUniformLocation(program_, "uSunShape");
  glGenVertexArrays(1, &vao_);
  return true;
}

void SkyPass::release() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  program_ = 0;
  vao_ = 0;
}

void SkyPass::draw(const Renderer::Sky& sky, const Renderer::Fog& fog, const DirectionalLight* sun,
                   const FrameView& view, Renderer::Stats& stats) {
  if (!sky.enabled) return;
  // Without a sun there is no disc: it points nowhere and has no colour.
  glm::vec3 sunDirection{0.0f, 1.0f, 0.0f}, sunColour{0.0f};
  if (sun) {
    sunDirection = -glm::normalize(sun->transform().forward());
    sunColour = sun->settings().colour * std::min(sun->settings().intensity, 1.0f);
  }
  const float radius = glm::radians(std::clamp(sky.sunDiscDegrees, 0.05f, 20.0f));
  const float edge = std::cos(radius);
  const float rimStart = std::cos(radius * 1.5f);
  const float rim = std::max(edge - rimStart, 1e-6f);

  const glm::mat4 inverse = glm::inverse(view.viewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // only where the cleared far depth is left
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(eye_, 1, glm::value_ptr(view.eye));
  glUniform3fv(horizon_, 1, glm::value_ptr(fog.colour));
  glUniform3fv(zenith_, 1, glm::value_ptr(sky.zenithColour));
  glUniform3fv(sunDirection_, 1, glm::value_ptr(sunDirection));
  glUniform3fv(sunColour_, 1, glm::value_ptr(sunColour));
  glUniform3f(sunShape_, rimStart, 1.0f / rim, std::max(sky.sunGlow, 0.0f));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  stats.triangles += 1;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace sky
