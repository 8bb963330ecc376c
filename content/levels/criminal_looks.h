#pragma once
// What a player sees of an armed criminal in a fight: the flash of its own gun
// at every shot, sparks and dust where its misses land, a flash on its body when
// the robot's bullets hit, and a puff of dust and sparks when it goes down.

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

// Builds the looks under `criminal` and hands them to its gun and its hit points.
void dressCriminalFight(sky::Scene& scene, sky::GameObject& criminal);

}  // namespace level_parts
