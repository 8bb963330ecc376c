#pragma once
// The player's robot and its camera rig, as the gameplay scenes place them.

#include <glm/glm.hpp>

#include "platform/scene.h"

struct RobotSetup {
  glm::vec3 position{0.0f};
  float health = 100;
};

// The robot (tagged tags::kPlayer, on kRobotLayer): body, animations, movement,
// health and camera follow, with its minigun, rocket launcher and jet flames
// switched off. `camera` is the rig the robot's camera moves (see buildPlayerCamera).
sky::GameObject& buildRobot(sky::Scene& scene, sky::GameObject& camera, const RobotSetup& setup = {});

// The player camera rig (tagged tags::kMainCamera), moved by the robot's
// follow camera, with the lens (a sky::Camera and its ShakeCamera) on its
// child, so that a shake shows on top of the follow.
sky::GameObject& buildPlayerCamera(sky::Scene& scene);
