#pragma once
// The player's camera rig, as the gameplay scenes place it.

#include <glm/glm.hpp>

#include "platform/scene.h"

// The rig's child that carries the lens: the minigun aims from it.
inline constexpr const char* kLensName = "Lens";

// The player camera rig (tagged tags::kMainCamera), moved by the robot's
// follow camera, with the lens (a sky::Camera and its ShakeCamera) on its
// child, so that a shake shows on top of the follow.
sky::GameObject& buildPlayerCamera(sky::Scene& scene);

// The sky a city scene is seen against: its atmosphere's haze and the colour its camera clears to.
inline constexpr glm::vec3 kCitySky{0.62f, 0.74f, 0.86f};
// The player camera rig of a city scene: buildPlayerCamera with a 70 degree lens
// that sees 900 m, cleared to kCitySky.
sky::GameObject& buildCityCamera(sky::Scene& scene);
