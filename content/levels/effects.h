#pragma once
// Fire, smoke and blasts.

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"

namespace level_parts {

// A particle emitter on a child of `root` named `name`, `height` above it,
// sending its particles upwards.
void risingEmitter(sky::Scene& scene, sky::GameObject& root, const char* name, float height,
                   const sky::ParticleSystem::Settings& settings);

// Flames and the smoke column over them.
sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size = 1);

// A blast: a ball of fire and sparks while it is on (switched off until then).
sky::GameObject& explosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at);

}  // namespace level_parts
