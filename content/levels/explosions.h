#pragma once
// Explosions that the player feels: the particle blast of particle_effects
// that also shakes the player camera when it goes off near it.

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

// A blast under `parent`, switched off until it goes off: a flash, a fireball,
// debris and lingering smoke each time it is switched on, and a shake of the
// camera when that is near. With a positive `lifetime` it removes itself that
// many seconds after going off (a template whose copies go off once).
sky::GameObject& shakingExplosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                                  double lifetime = 0);

}  // namespace level_parts
