#pragma once
// Fire, smoke and blasts.

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

// Flames and the smoke column over them.
sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size = 1);

// A blast: a ball of fire and sparks while it is on (switched off until then).
sky::GameObject& explosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at);

}  // namespace level_parts
