#include "platform/render/sky_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/cloud_noise.h"
#include "platform/render/directional_light.h"
#include "platform/render/frame_view.h"
#include "platform/render/gl_program.h"
#include "platform/transform.h"

namespace sky {
namespace {

constexpr int kCloudTexels = 256;
constexpr float kCloudHeight = 1500.0f;  // metres above the eye
constexpr float kCloudTile = 6000.0f;    // metres the pattern spans before it repeats
constexpr float kCloudEdge = 0.12f;      // density from thin wisp to solid cloud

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
// no pow, no normalize, one texture read. uSunShape: x the cosine where the
// disc's soft rim begins, y one over the rim's width (in cosine), z the glow's
// strength. uCloudShape: x the density where cloud begins, y one over its
// soft edge, z the layer's height in tiles of the pattern, w 1 with clouds.
constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSunShape;
uniform vec4 uCloudShape;
uniform vec2 uCloudOffset;
uniform sampler2D uClouds;
layout(location = 0) out vec4 fragColour;
void main() {
  float scale = inversesqrt(dot(vRay, vRay));
  float up = vRay.y * scale;
  float down = 1.0 - clamp(up, 0.0, 1.0);
  float toSun = dot(vRay, uSunDirection) * scale;
  float g = max(toSun, 0.0);
  g *= g; g *= g; g *= g;  // the glow falls off as the 8th power
  g *= g * g;              // and then cubed: the 24th
  vec3 colour = mix(uZenith, uHorizon, down * down * down) + uSunColour * (uSunShape.z * g);
  float disc = clamp((toSun - uSunShape.x) * uSunShape.y, 0.0, 1.0);
  if (uCloudShape.w > 0.0) {
    // Where the ray meets the layer's ceiling, in tiles of the pattern.
    vec2 at = vRay.xz * (uCloudShape.z / max(vRay.y, 1e-3)) + uCloudOffset;
    float density = texture(uClouds, at).r;
    // None below about six degrees up, full from about seventeen.
    float cloud = clamp((density - uCloudShape.x) * uCloudShape.y, 0.0, 1.0) *
                  clamp((up - 0.1) * 5.0, 0.0, 1.0);
    // Grey bellies, white tops, and lit through near the sun.
    vec3 lit = mix(vec3(0.74, 0.78, 0.85), vec3(1.0, 0.99, 0.97), density) + uSunColour * (0.5 * g);
    colour = mix(colour, lit, cloud * 0.92);
    disc *= 1.0 - cloud;
  }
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
  cloudShape_ = glGetUniformLocation(program_, "uCloudShape");
  cloudOffset_ = glGetUniformLocation(program_, "uCloudOffset");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uClouds"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);

  const CloudNoise noise = CloudNoise::make(kCloudTexels, 0x5c10d5u);
  cloudThresholds_ = noise.quantiles;
  glGenTextures(1, &clouds_);
  glBindTexture(GL_TEXTURE_2D, clouds_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudTexels, kCloudTexels, 0, GL_RED, GL_UNSIGNED_BYTE,
               noise.texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void SkyPass::release() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &clouds_);
  program_ = 0;
  vao_ = 0;
  clouds_ = 0;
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
  setClouds(sky, view);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  stats.triangles += 1;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void SkyPass::setClouds(const Renderer::Sky& sky, const FrameView& view) {
  const float cover = std::clamp(sky.cloudCover, 0.0f, 1.0f);
  const float threshold = float(cloudThresholds_[size_t(std::lround(cover * 100.0f))]) / 255.0f;
  glUniform4f(cloudShape_, threshold, 1.0f / kCloudEdge, kCloudHeight / kCloudTile,
              cover > 0.0f ? 1.0f : 0.0f);
  // The layer stays put over the world as the camera flies under it, and
  // drifts with the wind. Wrapped to one tile here in double, so the shader's
  // floats stay exact however long the game runs.
  const auto wrap = [](double tiles) { return float(tiles - std::floor(tiles)); };
  const glm::dvec2 metres =
      glm::dvec2(view.eye.x, view.eye.z) + glm::dvec2(sky.cloudWind) * double(sky.cloudSeconds);
  glUniform2f(cloudOffset_, wrap(metres.x / kCloudTile), wrap(metres.y / kCloudTile));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, clouds_);
}

}  // namespace sky
