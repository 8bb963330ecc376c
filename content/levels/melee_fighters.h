#pragma once
// The hand-to-hand fighters: a person dressed as `look`, with the melee
// character, its clips (punch, kick, block, hit, knock-down, death) and its
// death handler on the object itself. The figure hangs under a child
// "Looks", whose clip player the character drives.

#include <memory>

#include <glm/glm.hpp>

#include "content/levels/people.h"
#include "platform/animation/animation_clip.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

// The fighters' straight right, for anyone throwing one.
std::shared_ptr<const sky::AnimationClip> punchClip();

// Dresses `fighter` (an object of its own, e.g. the router's fighter) as a
// fighter facing +z; `playerSide` for the player's, which the input drives.
void dressFighter(sky::Scene& scene, sky::GameObject& fighter, Look look, bool playerSide);

// Dresses the router's `fighter` as the player's and builds its camera
// ("ThirdPersonCamera"), which follows it.
sky::GameObject& buildFighterCamera(sky::Scene& scene, sky::GameObject& fighter);

// An opponent under `parent` at `at`, facing `yaw`, going after `target`.
sky::GameObject& meleeOpponent(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                               float yaw, sky::GameObject* target);

}  // namespace level_parts
