#pragma once
// The player's robot and its camera rig, as the gameplay scenes place them.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/texture.h"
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

// The robot's shield, as the HUD drives it: `shield` carries the animator of
// its moves ("MoveTree", "Block_Animation", "shield_animation"; bools
// "shield_bool" and "block"), `arm_shield` is the plate worn on the forearm,
// `back_shield` the one on the back (switched off), `robot_shield` holds the
// raised shield round the robot and `shieldParticles`, under it and switched
// off, its glowing bubble and shimmer. Null when the robot has none.
struct RobotShieldParts {
  sky::GameObject* shield = nullptr;
  sky::GameObject* arm_shield = nullptr;
  sky::GameObject* back_shield = nullptr;
  sky::GameObject* robot_shield = nullptr;
  sky::GameObject* shieldParticles = nullptr;
};
RobotShieldParts robotShieldParts(const sky::GameObject& robot);

// The player camera rig (tagged tags::kMainCamera), moved by the robot's
// follow camera, with the lens (a sky::Camera and its ShakeCamera) on its
// child, so that a shake shows on top of the follow.
sky::GameObject& buildPlayerCamera(sky::Scene& scene);

// The sky a city scene is seen against: its atmosphere's haze and the colour its camera clears to.
inline constexpr glm::vec3 kCitySky{0.62f, 0.74f, 0.86f};
// The player camera rig of a city scene: buildPlayerCamera with a 70 degree lens
// that sees 900 m, cleared to kCitySky.
sky::GameObject& buildCityCamera(sky::Scene& scene);

// The five paint jobs, one per robot of the robot selection, and the burnt-out look.
struct RobotPaints {
  std::vector<std::shared_ptr<sky::Texture>> robots;
  std::shared_ptr<sky::Texture> burntOut;
};
const RobotPaints& robotPaints();

// The armour material of a robot made by buildRobot (its paint is swapped on it).
std::shared_ptr<sky::Material> robotArmour(const sky::GameObject& robot);

// The wreck of a destroyed robot, switched off: the burnt-out parts lying on the
// ground, with their sparks on its child named kWreckSparks, the blast that
// goes off when it is switched on and the smoke rising from it.
inline constexpr const char* kWreckSparks = "Sparks";
sky::GameObject& buildRobotWreck(sky::Scene& scene);

// The dust a landing kicks up, switched off, on the robot's feet: a ring
// thrown out along the ground every time it is switched on.
sky::GameObject& buildLandingDust(sky::Scene& scene, sky::GameObject& robot);
