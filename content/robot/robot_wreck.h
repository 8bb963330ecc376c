#pragma once
// What is left of the robot when it is destroyed.

#include "platform/scene.h"

// The wreck of a destroyed robot, switched off: the burnt-out parts lying on the
// ground, with their sparks on its child named kWreckSparks, the blast that
// goes off when it is switched on and the smoke rising from it.
inline constexpr const char* kWreckSparks = "Sparks";
sky::GameObject& buildRobotWreck(sky::Scene& scene);
