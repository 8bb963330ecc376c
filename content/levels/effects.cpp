/*
 * Builds fire, smoke and blasts out of particle emitters hung under a named point. A fire burns
 * from two upward emitters, flames below and smoke above, and one size factor scales their rates,
 * speeds and particle sizes together. A blast has a single emitter on its root, which is switched
 * off first so that building it does not set it off.
 */
#include "content/levels/effects.h"

#include <glm/gtc/quaternion.hpp>

#include "content/levels/staging.h"
#include "platform/render/particle_system.h"

namespace level_parts {

void risingEmitter(sky::Scene& scene, sky::GameObject& root, const char* name, float height,
                   const sky::ParticleSystem::Settings& settings) {
  sky::GameObject& emitter = scene.create(name, &root);
  // A quarter turn back about x takes the emitter's forward axis, +z, to +y, so particles leave
  // upwards.
  emitter.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  emitter.transform().localPosition = {0, height, 0};
  emitter.add<sky::ParticleSystem>(settings);
}

sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size) {
  sky::GameObject& root = point(scene, parent, name, at);
  // At size 1 about 60 x 0.9 = 54 flames are alive at once. The cap does not scale, so above a
  // size of roughly 3.7 it holds the flames back.
  risingEmitter(scene, root, "Flames", 0,
                {.emissionRate = 60 * size,
                 .lifetime = 0.9f,
                 .speed = 2.5f * size,
                 .spreadDegrees = 25,
                 .startSize = 1.6f * size,
                 .endSize = 0.3f * size,
                 .startColour = {1.0f, 0.75f, 0.2f, 1},
                 .endColour = {1.0f, 0.15f, 0.0f, 0},
                 .maxParticles = 200});
  // Starts inside the flames, which climb about 2.25 metres at size 1. Some 12 x 6 = 72 puffs are
  // alive then, and the cap of 120 is reached near size 1.7.
  risingEmitter(scene, root, "Smoke", 1.5f * size,
                {.emissionRate = 12 * size,
                 .lifetime = 6,
                 .speed = 3 * size,
                 .spreadDegrees = 15,
                 .startSize = 2 * size,
                 .endSize = 7 * size,
                 .startColour = {0.25f, 0.25f, 0.27f, 0.7f},
                 .endColour = {0.5f, 0.5f, 0.52f, 0},
                 .gravity = {0.6f, 0, 0},  // drifts with the wind
                 .maxParticles = 120,
                 .blend = sky::BlendMode::Alpha});
  return root;
}

sky::GameObject& explosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at) {
  sky::GameObject& root = point(scene, parent, name, at);
  root.setActive(false);
  // A spread of 180 degrees throws particles every way, so this emitter needs no upward turn and
  // can sit on the root itself.
  root.add<sky::ParticleSystem>({.emissionRate = 90,
                                 .lifetime = 0.8f,
                                 .speed = 7,
                                 .spreadDegrees = 180,
                                 .startSize = 2.2f,
                                 .endSize = 0.3f,
                                 .startColour = {1.0f, 0.85f, 0.4f, 1},
                                 .endColour = {0.9f, 0.2f, 0.0f, 0},
                                 .maxParticles = 120});
  return root;
}

}  // namespace level_parts
