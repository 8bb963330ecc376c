/*
 * Measures how far the camera may sit from the robot, treating the lens as a ball. lensRadius
 * sizes that ball, and blockedAt and roomAlong take the radius and look for the nearest obstacle
 * that is not part of the robot, the first by sweeping the ball, the second with a plain ray.
 * outsideOf comes last and lifts or drops the chosen eye out of the robot's own capsule. Nothing
 * is kept between calls.
 */
#include "hero/hero_camera_clearance.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace camera_clearance {
namespace {

// Phones in landscape reach about 21:9; the ball is sized for a little more.
constexpr float kWidestScreen = 2.4f;
constexpr float kBareLens = 0.3f;

// Climbs the parents, so a hit on a child such as a hand or a gun counts as the robot too. A hit
// without an object belongs to nobody and still blocks.
bool isPartOf(const sky::GameObject* object, const sky::GameObject& self) {
  for (; object; object = object->parent())
    if (object == &self) return true;
  return false;
}

template <class Hits>
std::optional<float> nearestOutside(const Hits& hits, const sky::GameObject& self) {
  // Takes the smallest distance itself, so the order of the hits does not matter.
  std::optional<float> nearest;
  for (const sky::RaycastHit& hit : hits)
    if (!isPartOf(hit.gameObject, self) && (!nearest || hit.distance < *nearest)) nearest = hit.distance;
  return nearest;
}

}  // namespace

float lensRadius(const sky::Camera* lens, float gap) {
  if (!lens) return kBareLens + gap;
  const sky::Camera::Settings& s = lens->settings();
  // With a 70 degree view, a near plane at 0.1 and a gap of 0.1, up is about 0.70 and the radius
  // about 0.31.
  const float up = std::tan(glm::radians(s.fieldOfView) * 0.5f);
  // From the eye to a corner of the near plane.
  return s.nearClip * std::sqrt(1.0f + up * up * (1.0f + kWidestScreen * kWidestScreen)) + gap;
}

std::optional<float> blockedAt(const sky::PhysicsWorld& physics, const glm::vec3& from,
                               const glm::vec3& direction, float distance, float radius, uint32_t layers,
                               const sky::GameObject& self) {
  const auto nearest =
      nearestOutside(physics.sphereCastAll(from, radius, direction, std::max(distance, 0.0f), layers), self);
  // Something touched exactly at `distance` does not block.
  if (nearest && *nearest < distance) return nearest;
  return std::nullopt;
}

float roomAlong(const sky::PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& way, float reach,
                float radius, uint32_t layers, const sky::GameObject& self) {
  // The ray runs `radius` past the reach to find walls the ball would touch at its far end. With
  // reach 2 and radius 0.3, a wall at 1.5 leaves 1.2, and one at 0.2 leaves 0.
  const auto wall = nearestOutside(physics.raycastAll(from, way, reach + radius, layers), self);
  return wall ? std::clamp(*wall - radius, 0.0f, reach) : reach;
}

glm::vec3 outsideOf(const HeroBounds& hero, const glm::vec3& eye, float lensRadius) {
  const float clear = hero.radius + lensRadius;
  const glm::vec2 across{eye.x - hero.feet.x, eye.z - hero.feet.z};
  const float side = glm::length(across);
  if (side >= clear) return eye;
  // The capsule's axis runs between its two cap centres.
  const float low = hero.feet.y + hero.radius;
  // A robot shorter than two radii gets a single centre, and the capsule becomes a ball.
  const float high = std::max(low, hero.feet.y + hero.top - hero.radius);
  const float axisY = std::clamp(eye.y, low, high);
  // The height at which the ball just touches a cap at this sideways distance. For feet at 0, top
  // 2.5, radius 0.8 and lens 0.3, an eye at height 2 right above the feet goes up to 1.7 + 1.1 =
  // 2.8.
  const float rise = std::sqrt(clear * clear - side * side);
  if (std::abs(eye.y - axisY) >= rise) return eye;
  glm::vec3 out = eye;
  out.y = eye.y >= (low + high) * 0.5f ? high + rise : low - rise;
  return out;
}

}  // namespace camera_clearance
