#pragma once
// The player's robot, as the gameplay scenes place it, and the showroom's
// statues of it. Its camera rig is in player_camera.h, its paints in
// robot_paints.h, its shield in robot_shield.h, its wreck in robot_wreck.h.

#include <cstddef>

#include <glm/glm.hpp>

#include "platform/scene.h"

struct RobotSetup {
  glm::vec3 position{0.0f};
  float health = 100;
};

// The robot (tagged tags::kPlayer, on kRobotLayer): body, animations, movement,
// health and camera follow, with its minigun, rocket launcher and jet flames
// switched off. `camera` is the rig the robot's camera moves (see buildPlayerCamera).
// The minigun aims along the camera's line of sight (lens to a point 150 m
// ahead of it), spins its barrel and ejects brass shells, and shows a muzzle
// flash, tracers and hit sparks while it hits; its HUD markers are the scene's
// to hang on it. The robot wears its shield (see robotShieldParts). Each robot
// has an armour material of its own.
sky::GameObject& buildRobot(sky::Scene& scene, sky::GameObject& camera, const RobotSetup& setup = {});

// A robot standing at ease on its feet, in paint `paint` of robotPaints() (the
// last one past the end): the same body as buildRobot's, idling, with no
// physics, controls, weapons or camera. The showroom of the robot selection
// stands one of each.
sky::GameObject& buildRobotStatue(sky::Scene& scene, const char* name, size_t paint);
