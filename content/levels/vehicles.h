#pragma once
// The emergency vehicles of the levels: fire engine, ambulance, police car.

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

enum class Vehicle { FireEngine, Ambulance, PoliceCar };
// A vehicle standing on the street, solid, its roof lights glowing.
sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw = 0);

}  // namespace level_parts
