// The box the sun's shadow map covers: round what the camera sees, reaching
// back towards the sun, and moving only in whole texels of the map.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/frame_view.h"
#include "platform/render/shadow_pass.h"

namespace skytest {
namespace {

using namespace sky;

constexpr int kMapSize = 1024;
constexpr float kDistance = 90.0f;

// A camera at `eye` looking along `forward` (unit, not straight up or down).
FrameView viewFrom(glm::vec3 eye, glm::vec3 forward) {
  const glm::mat4 view = glm::lookAt(eye, eye + forward, glm::vec3(0, 1, 0));
  const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f) * view;
  const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
  return {viewProjection, eye,  right,   glm::cross(right, forward), forward, std::tan(glm::radians(30.0f)),
          16.0f / 9.0f,   0.3f, 1000.0f, Frustum(viewProjection)};
}

// Where a world point lands on the map, in texels.
glm::vec2 texelOf(const ShadowBox& box, glm::vec3 world) {
  const glm::vec4 clip = box.lightViewProjection * glm::vec4(world, 1.0f);
  return (glm::vec2(clip) * 0.5f + 0.5f) * float(kMapSize);
}

const glm::vec3 kToSun = glm::normalize(glm::vec3(0.4f, 0.7f, -0.5f));

TEST(ShadowBox, HoldsWhatTheCameraSeesOutToTheShadowDistanceAndTheCastersTowardsTheSun) {
  const FrameView view = viewFrom({10, 20, 30}, glm::normalize(glm::vec3(0.3f, -0.4f, 1.0f)));
  const ShadowBox box = ShadowBox::fit(view, kToSun, kDistance, kMapSize);
  // The far corners of the view at the shadow distance.
  const float h = kDistance * std::tan(glm::radians(30.0f)), w = h * 16.0f / 9.0f;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const glm::vec3 corner =
          view.eye + view.forward * kDistance + view.right * (sx * w) + view.up * (sy * h);
      EXPECT_TRUE(box.bounds.touchesSphere(corner, 0.0f)) << sx << ", " << sy;
    }
  EXPECT_TRUE(box.bounds.touchesSphere(view.eye, 0.0f)) << "the eye";
  // A tower top 150 m up the sun's rays from the middle of the view, behind the camera.
  EXPECT_TRUE(box.bounds.touchesSphere(view.eye + view.forward * 10.0f + kToSun * 150.0f, 0.0f)) << "up sun";
  // Far past the shadow distance there is nothing to shade.
  EXPECT_FALSE(box.bounds.touchesSphere(view.eye + view.forward * 400.0f, 1.0f)) << "far ahead";
  EXPECT_NEAR(box.texel * kMapSize, 2 * glm::length(glm::vec2(w, h)) * 1.0f, 0.35f * kDistance)
      << "the map spans about the width of the view";
}

TEST(ShadowBox, ShadowsStayStillAsTheCameraMovesAndTurns) {
  // A point on the street keeps its place within the texel grid: it moves on the
  // map only by whole texels, so the filtered edge of a shadow does not crawl.
  const glm::vec3 street{25, 0, 60};
  const FrameView start = viewFrom({10, 20, 30}, glm::normalize(glm::vec3(0.3f, -0.4f, 1.0f)));
  const glm::vec2 before = texelOf(ShadowBox::fit(start, kToSun, kDistance, kMapSize), street);
  const float texel = ShadowBox::fit(start, kToSun, kDistance, kMapSize).texel;
  struct Case {
    const char* name;
    glm::vec3 eye, forward;
  };
  const Case cases[] = {
      {"a little forward", {10.07f, 20, 30.13f}, start.forward},
      {"up and across", {13.3f, 24.1f, 29}, start.forward},
      {"turned", {10, 20, 30}, glm::normalize(glm::vec3(-0.2f, -0.3f, 1.0f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShadowBox box = ShadowBox::fit(viewFrom(c.eye, c.forward), kToSun, kDistance, kMapSize);
    EXPECT_FLOAT_EQ(box.texel, texel) << "the same size as the camera turns";
    const glm::vec2 moved = texelOf(box, street) - before;
    EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f);
    EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f);
  }
}

}  // namespace
}  // namespace skytest
