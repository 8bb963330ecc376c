/*
 * Turns the plain blast into one the camera feels by adding a BlastHandler, which also carries the
 * lifetime given by the caller.
 */
#include "content/levels/explosions.h"

#include "content/levels/particle_effects.h"
#include "weapons/blast_handler.h"

namespace level_parts {

sky::GameObject& shakingExplosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                                  double lifetime) {
  sky::GameObject& blast = explosion(scene, parent, name, at);
  blast.add<BlastHandler>().lifetime = lifetime;
  return blast;
}

}  // namespace level_parts
