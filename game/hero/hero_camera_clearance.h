#pragma once
// Keeping the follow camera's lens out of walls and out of the robot. The lens
// is taken as a ball round the eye that holds its whole near plane, so no
// corner of the picture can cut into a surface beside the line of sight.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

namespace sky {
class Camera;
class GameObject;
class PhysicsWorld;
}  // namespace sky

namespace camera_clearance {

// The ball round the eye that holds the near plane at the widest screen the
// game is played on, plus `gap`; just `gap` beyond a small default without a lens.
float lensRadius(const sky::Camera* lens, float gap);

// How far a lens ball of `radius` travels from `from` along the unit `direction`
// before it touches something of `layers` (never `self` or its parts), when that
// is less than `distance`.
std::optional<float> blockedAt(const sky::PhysicsWorld& physics, const glm::vec3& from,
                               const glm::vec3& direction, float distance, float radius, uint32_t layers,
                               const sky::GameObject& self);

// How far from `from` along the unit `way` a lens ball of `radius` may sit, at
// most `reach`. Rays, not a ball: a wall the robot leans on already overlaps a
// ball round its middle.
float roomAlong(const sky::PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& way, float reach,
                float radius, uint32_t layers, const sky::GameObject& self);

// The robot's own room: an upright capsule from its feet to `top`, `radius` wide.
struct HeroBounds {
  glm::vec3 feet;
  float top;
  float radius;
};

// `eye` moved straight up over the robot (or down under it, from below its middle)
// until a lens ball of `lensRadius` there stays clear of the robot's bounds.
glm::vec3 outsideOf(const HeroBounds& hero, const glm::vec3& eye, float lensRadius);

}  // namespace camera_clearance
