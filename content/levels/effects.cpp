#include "content/levels/effects.h"

#include <glm/gtc/quaternion.hpp>

#include "content/levels/staging.h"
#include "platform/render/particle_system.h"

namespace level_parts {

sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size) {
  sky::GameObject& root = point(scene, parent, name, at);
  const glm::quat up = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  sky::GameObject& flames = scene.create("Flames", &root);
  flames.transform().localRotation = up;
  flames.add<sky::ParticleSystem>({.emissionRate = 60 * size,
                                   .lifetime = 0.9f,
                                   .speed = 2.5f * size,
                                   .spreadDegrees = 25,
                                   .startSize = 1.6f * size,
                                   .endSize = 0.3f * size,
                                   .startColour = {1.0f, 0.75f, 0.2f, 1},
                                   .endColour = {1.0f, 0.15f, 0.0f, 0},
                                   .maxParticles = 200});
  sky::GameObject& smoke = scene.create("Smoke", &root);
  smoke.transform().localRotation = up;
  smoke.transform().localPosition = {0, 1.5f * size, 0};
  smoke.add<sky::ParticleSystem>({.emissionRate = 12 * size,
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
