#pragma once
// The vehicles of the city and the levels: the street's cars, the fire engine
// with its ladder and lockers, the ambulance with its crosses, the police car
// in its livery (their light bars glow), the townspeople's cars and a car
// burnt out by a blast. Every vehicle is solid (a box collider
// over its whole length, width and height) and its wheels can turn: they hang
// under a child named kWheels whose clip player rolls them, still until it
// plays, at the pace setWheelPace gives.

#include <vector>

#include <glm/glm.hpp>

#include "content/models/car_model.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace level_parts {

enum class Vehicle { FireEngine, Ambulance, PoliceCar, Saloon, Hatchback, BurntOut };
inline constexpr const char* kWheels = "Wheels";

// A vehicle standing on the street, nose towards `yaw`.
sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw = 0);

// The colour a kind of vehicle is painted, for parts a level adds to one (a door).
glm::vec3 paintOf(Vehicle kind);

// One of the street's cars (a saloon, hatchback, van or taxi) in `paint`.
sky::GameObject& streetCar(sky::Scene& scene, sky::GameObject& parent, const char* name, models::CarBody body,
                           glm::vec3 paint, glm::vec3 at, float yaw = 0);

// The clip players that turn a vehicle's wheels: play() rolls them, stop() holds them.
std::vector<sky::Handle<sky::Animation>> wheelSpinners(sky::GameObject& car);

// Turns the wheels as fast as rolling at `metresPerSecond` asks.
void setWheelPace(sky::GameObject& car, float metresPerSecond);

// A car that drives from the start: its wheels roll at `metresPerSecond` as
// soon as it is on; the clip players that roll them, to stop and play again.
std::vector<sky::Handle<sky::Animation>> rollingWheels(sky::GameObject& car, float metresPerSecond);

}  // namespace level_parts
