#pragma once
// The vehicles of the levels: the fire engine with its ladder and lockers, the
// ambulance with its crosses, the police car in its livery (their light bars
// glow), the townspeople's cars, and a car burnt out by a blast.

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

enum class Vehicle { FireEngine, Ambulance, PoliceCar, Saloon, Hatchback, BurntOut };
// A vehicle standing on the street, nose towards `yaw`, solid: its collider
// is a box over its whole length, width and height.
sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw = 0);

// The colour a kind of vehicle is painted, for parts a level adds to one (a door).
glm::vec3 paintOf(Vehicle kind);

}  // namespace level_parts
