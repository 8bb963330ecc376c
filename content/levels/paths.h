#pragma once
// Things that move through a level's opening: a path laid out through points
// in the street, and the follower that takes an object along it.

#include <initializer_list>

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/motion/path_follower.h"
#include "platform/scene.h"

namespace level_parts {

// A path named `name` under `parent` through `points`, in order, and a
// follower on `mover` that goes along it at `speed` metres a second, starting
// at once when `startOnAwake` (else when its handler starts it). The mover is
// put at the path's start.
sky::PathFollower& followPath(sky::Scene& scene, sky::GameObject& parent, const char* name,
                              sky::GameObject& mover, std::initializer_list<glm::vec3> points, float speed,
                              bool startOnAwake);

}  // namespace level_parts
