#pragma once
// Staging a level: named points, objects switched off at once, and the
// cut-scene cameras that take the frame while they are on.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

// A camera that takes the frame while it is on (it draws over the player's
// camera), at `eye`, looking at `target`.
inline constexpr int kCutSceneDepth = 10;
sky::GameObject& cutSceneCamera(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 eye,
                                glm::vec3 target, int depth = kCutSceneDepth);

// A child object at a point, for the positions a definition names.
sky::GameObject& point(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                       float yaw = 0);

// The rotation of a yaw in degrees from +z towards +x.
glm::quat yawRotation(float yaw);

}  // namespace level_parts
