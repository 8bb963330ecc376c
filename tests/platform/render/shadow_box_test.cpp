// The box the sun's shadow map covers: round the eye out to the shadow
// distance, reaching back towards the sun, kept while the eye stays within its
// margin, and moving only in whole texels of the map.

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

TEST(ShadowBox, HoldsAllWithinTheShadowDistanceOfTheEyeAndTheCastersTowardsTheSun) {
  const FrameView view = viewFrom({10, 20, 30}, glm::normalize(glm::vec3(0.3f, -0.4f, 1.0f)));
  const ShadowBox box = ShadowBox::fit(view, kToSun, kDistance, kMapSize);
  // Shadows fade out by the shadow distance from the eye, in front and behind alike.
  for (glm::vec3 way : {view.forward, -view.forward, view.right, -view.up, glm::vec3(0, -1, 0)})
    EXPECT_TRUE(box.bounds.touchesSphere(view.eye + way * (kDistance - 0.5f), 0.0f))
        << way.x << ", " << way.y << ", " << way.z;
  // A tower top 150 m up the sun's rays from the middle of the view, behind the camera.
  EXPECT_TRUE(box.bounds.touchesSphere(view.eye + view.forward * 10.0f + kToSun * 150.0f, 0.0f)) << "up sun";
  // Far past the shadow distance there is nothing to shade.
  EXPECT_FALSE(box.bounds.touchesSphere(view.eye + view.forward * 400.0f, 1.0f)) << "far ahead";
  EXPECT_FLOAT_EQ(box.texel * kMapSize, 2 * kDistance);
  EXPECT_FLOAT_EQ(ShadowBox::fit(view, kToSun, kDistance, kMapSize, 0.25f).texel * kMapSize, 2.5f * kDistance)
      << "a margin widens it";
}

TEST(ShadowBox, IsKeptWhileTheEyeStaysWithinItsMarginUnderTheSameSun) {
  const glm::vec3 forward = glm::normalize(glm::vec3(0.3f, -0.4f, 1.0f));
  const ShadowBox box = ShadowBox::fit(viewFrom({10, 20, 30}, forward), kToSun, kDistance, kMapSize, 0.25f);
  struct Case {
    const char* name;
    glm::vec3 eye, forward, toSun;
    bool kept;
  };
  const Case cases[] = {
      {"turned right round", {10, 20, 30}, -forward, kToSun, true},
      {"a few metres on", {14, 21, 35}, forward, kToSun, true},
      {"past the margin", {10 + kDistance * 0.5f, 20, 30}, forward, kToSun, false},
      {"the sun has moved", {10, 20, 30}, forward, glm::normalize(kToSun + glm::vec3(0.01f, 0, 0)), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(box.covers(viewFrom(c.eye, c.forward), c.toSun, kDistance), c.kept) << c.name;
  EXPECT_FALSE(box.covers(viewFrom({10, 20, 30}, forward), kToSun, kDistance * 1.3f))
      << "shadows reach further";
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
