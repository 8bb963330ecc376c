#pragma once
// The body every robot is built on, the player's and the showroom's statues
// alike: the skeleton the clips move, the painted armour and the dark frame on
// every part, the glowing core and visor, and the minigun, rocket pod and jet
// flame holders, switched off.

#include <memory>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene.h"

namespace robot_parts {

// The name of every shape painted in the robot's armour (see robotArmour).
inline constexpr const char* kArmourName = "Armour";

struct RobotBody {
  sky::GameObject* robot = nullptr;
  sky::GameObject* body = nullptr;
  sky::GameObject* torso = nullptr;
  sky::GameObject* armLeft = nullptr;
  sky::GameObject* miniGun = nullptr;
  sky::GameObject* barrel = nullptr;
  sky::GameObject* shellSpawn = nullptr;
  sky::GameObject* launcher = nullptr;
  sky::GameObject* flameLeft = nullptr;
  sky::GameObject* flameRight = nullptr;
  std::shared_ptr<sky::Material> armour;
};

// A robot named `name` at the top of the scene, its armour in `paint`.
RobotBody robotBody(sky::Scene& scene, const char* name, const std::shared_ptr<sky::Texture>& paint);

// A part on the robot's layer, named after the last step of its path under the
// robot (see robot_parts).
sky::GameObject& part(sky::Scene& scene, std::string_view path, sky::GameObject& parent, glm::vec3 at);

// A shape on a part, on a child of its own so that the part's own scale stays 1
// and the animation turns it cleanly.
void shape(sky::Scene& scene, sky::GameObject& on, const std::shared_ptr<sky::Mesh>& mesh,
           const std::shared_ptr<sky::Material>& material, glm::vec3 at, glm::vec3 size,
           glm::quat turn = glm::quat(1, 0, 0, 0), const char* name = "Shape");

}  // namespace robot_parts
