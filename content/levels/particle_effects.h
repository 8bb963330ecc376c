#pragma once
// Fire, smoke, blasts, sparks and dust: the particle effects the levels and the
// robot place, and the pictures they share.

#include <memory>

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/scene.h"

namespace level_parts {

// The particle pictures, made once and shared by every effect.
struct ParticleLooks {
  std::shared_ptr<sky::Texture> smoke = sky::Texture::smokePuff(64, 3);
  std::shared_ptr<sky::Texture> flame = sky::Texture::flameTongue(64, 5);
  std::shared_ptr<sky::Texture> spark = sky::Texture::sparkStreak(32);
  std::shared_ptr<sky::Texture> flash = sky::Texture::flashStar(64, 6);
  std::shared_ptr<sky::Texture> glow = sky::Texture::softDot(32);
};
const ParticleLooks& particleLooks();

// A particle emitter on a child of `root` named `name`, `height` above it,
// sending its particles upwards.
sky::GameObject& risingEmitter(sky::Scene& scene, sky::GameObject& root, const char* name, float height,
                               const sky::ParticleSystem::Settings& settings);

// A fire `size` metres across or so: flames licking up from its bed, a hot core,
// embers, and a thick smoke column rising and drifting with the wind. About
// 110 particles at most, whatever its size.
sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size = 1);

// A blast, switched off until it goes off: every time it is switched on, a
// flash, a fireball, debris sparks and a cloud of smoke that lingers.
sky::GameObject& explosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at);

// Smoke rising from something burnt out (a wreck), for as long as it is on.
sky::GameObject& smoulder(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at);

// The settings of sparks spraying out of a cut cable or a bullet's hit:
// short bright streaks falling under gravity, `rate` a second.
sky::ParticleSystem::Settings sparkSpray(float rate, float speed, float spreadDegrees);

// A dust ring kicked out along the ground while on, with a puff at every
// switch on (a landing).
sky::ParticleSystem::Settings landingDust();

}  // namespace level_parts
