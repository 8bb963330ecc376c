#pragma once
// The robot's armour liveries, made in code: two tones of paint split by a
// chevron, with panel lines and rivets. A tile covers half a metre of armour
// (the shape builder's default of two tiles to the metre).

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace robot_model {

// A livery tile: `base` above, `trim` below a chevron, dark panel lines and rivets.
std::shared_ptr<sky::Texture> livery(glm::vec4 base, glm::vec4 trim, int size = 128);

}  // namespace robot_model
