/*
 * Builds the particle effects from settings alone. Fires, blasts and burnt-out smoke each make a
 * root with point() and hang their emitters under it through risingEmitter, so moving or switching
 * the returned root handles the whole effect. The two settings builders at the end make no
 * objects: their caller puts the result on an emitter and chooses where it points. The effects
 * share one set of pictures, and the emitters that run steadily have a particle cap a little above
 * rate times lifetime, which is the number alive once births and deaths balance.
 */
#include "content/levels/particle_effects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/levels/staging.h"
#include "platform/render/particle_system.h"

namespace level_parts {
namespace {

using sky::BlendMode;
using sky::Ease;

// The wind the smoke drifts with, metres a second squared, and the smoke's own lift.
constexpr glm::vec3 kWindAndLift{0.55f, 0.35f, 0.15f};

}  // namespace

// The pictures are made on the first call, by the member initialisers of ParticleLooks, and live
// until the program ends, so the returned reference stays good. Constructing another ParticleLooks
// elsewhere would make all five pictures again.
const ParticleLooks& particleLooks() {
  static const ParticleLooks looks;
  return looks;
}

// The turn of -90 degrees about x takes the child's +z, the way its particles leave, to the root's
// +y. Up therefore means the root's own up: a tilted root tilts its emitters as well. Spread
// angles in the settings are measured from this axis.
sky::GameObject& risingEmitter(sky::Scene& scene, sky::GameObject& root, const char* name, float height,
                               const sky::ParticleSystem::Settings& settings) {
  sky::GameObject& emitter = scene.create(name, &root);
  emitter.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  emitter.transform().localPosition = {0, height, 0};
  emitter.add<sky::ParticleSystem>(settings);
  return emitter;
}

// Size scales speeds, bed radius and most particle sizes but no emission rate, lifetime or cap, so
// a big fire costs as many particles as a small one. Rate times lifetime stays under each cap:
// flames 44 * 0.75 = 33 of 36, core 16 of 20, embers about 20 of 25, smoke 32.5 of 34. Raise a
// rate or lifetime and its cap has to follow. Smoke speed grows only with the square root: at size
// 4 the flames rise at 7.2 and the smoke at 4.8. Size must not be negative because of that root.
sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size) {
  const ParticleLooks& looks = particleLooks();
  sky::GameObject& root = point(scene, parent, name, at);
  // The flames: tongues rising from the whole bed, yellow at the foot, red and
  // gone at the top; the glowing core is added over them. Bigger fires get bigger tongues, not more of them.
  risingEmitter(scene, root, "Flames", 0,
                {.emissionRate = 44,
                 .lifetime = 0.75f,
                 .speed = 1.8f * size,
                 .spreadDegrees = 12,
                 .emitRadius = 0.45f * size,
                 .startSize = 1.3f * size,
                 .endSize = 0.5f * size,
                 .startColour = {1.0f, 0.62f, 0.16f, 0.95f},
                 .endColour = {0.75f, 0.12f, 0.02f, 0},
                 .maxParticles = 36,
                 .blend = BlendMode::Alpha,  // orange over the sky, not washed out to white
                 .texture = looks.flame,
                 .sizeEase = Ease::In,
                 .colourEase = Ease::In,
                 .fadeIn = 0.15f,
                 .speedJitter = 0.4f,
                 .sizeJitter = 0.35f});
  // The white-hot heart of the fire, low in the bed.
  risingEmitter(scene, root, "Core", 0.1f * size,
                {.emissionRate = 40,
                 .lifetime = 0.4f,
                 .speed = 1.2f * size,
                 .spreadDegrees = 10,
                 .emitRadius = 0.25f * size,
                 .startSize = 1.0f * size,
                 .endSize = 0.4f * size,
                 .startColour = {1.0f, 0.8f, 0.45f, 0.45f},
                 .endColour = {1.0f, 0.4f, 0.06f, 0},
                 .maxParticles = 20,
                 .texture = looks.glow,
                 .fadeIn = 0.2f,
                 .sizeJitter = 0.3f});
  // Embers carried up by the heat, swirling off with the wind.
  risingEmitter(scene, root, "Embers", 0.3f * size,
                {.emissionRate = 9,
                 .lifetime = 2.2f,
                 .speed = 3.5f * size,
                 .spreadDegrees = 28,
                 .emitRadius = 0.4f * size,
                 .startSize = 0.09f,
                 .endSize = 0.04f,
                 .startColour = {1.0f, 0.8f, 0.35f, 1},
                 .endColour = {1.0f, 0.25f, 0.02f, 0},
                 .gravity = {0.8f, -0.6f, 0.3f},
                 .maxParticles = 25,
                 .texture = looks.spark,
                 .colourEase = Ease::In,
                 .speedJitter = 0.5f,
                 .stretch = 0.06f});
  // The smoke column: dark and dense over the flames, growing, greying and
  // thinning as it rises and leans with the wind.
  risingEmitter(scene, root, "Smoke", 1.1f * size,
                {.emissionRate = 5,
                 .lifetime = 6.5f,
                 .speed = 2.4f * std::sqrt(size),
                 .spreadDegrees = 10,
                 .emitRadius = 0.35f * size,
                 .startSize = 1.4f * size,
                 .endSize = 4.8f * size,
                 .startColour = {0.1f, 0.09f, 0.09f, 0.85f},
                 .endColour = {0.42f, 0.41f, 0.42f, 0},
                 .gravity = kWindAndLift,
                 .maxParticles = 34,
                 .blend = BlendMode::Alpha,
                 .texture = looks.smoke,
                 .sizeEase = Ease::Out,
                 .fadeIn = 0.06f,
                 .sizeJitter = 0.25f,
                 .drag = 0.15f,
                 .spinDegrees = 18});
  return root;
}

// Flash, fireball and debris emit nothing over time (rate 0) and come entirely from their burst,
// so each cap equals its burst count. Only the smoke goes on: 12 puffs at once, then 4 a second
// for 3 seconds, 24 in all under a cap of 30. The last puffs leave at about 3 seconds and live
// 4.5, so a blast needs roughly 7.5 seconds switched on to play out in full.
sky::GameObject& explosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at) {
  const ParticleLooks& looks = particleLooks();
  sky::GameObject& root = point(scene, parent, name, at);
  // Switched off before any emitter is added, so that the bursts wait for the blast to be switched
  // on and are not spent while it is being built.
  root.setActive(false);
  // Each part bursts when the blast is switched on.
  auto part = [&](const char* partName, const sky::ParticleSystem::Settings& s) {
    // All parts start half a metre above the blast's point, which leaves some room for the
    // fireball and debris particles that head below the horizontal.
    risingEmitter(scene, root, partName, 0.5f, s);
  };
  // Two standing stars (speed 0) that swell from 4 to 6 while they fade, over in a fifth of a
  // second.
  part("Flash", {.emissionRate = 0,
                 .lifetime = 0.2f,
                 .speed = 0,
                 .startSize = 4,
                 .endSize = 6,
                 .startColour = {1.0f, 0.95f, 0.8f, 1},
                 .endColour = {1.0f, 0.7f, 0.3f, 0},
                 .maxParticles = 2,
                 .texture = looks.flash,
                 .sizeEase = Ease::Out,
                 .spinDegrees = 40,
                 .burstOnPlay = 2});
  // A spread of 180 degrees from the axis covers every direction, making a ball rather than a jet.
  // The strong drag brakes the particles soon after they leave, so the ball swells mostly through
  // their growth in size.
  part("Fireball", {.emissionRate = 0,
                    .lifetime = 0.9f,
                    .speed = 6,
                    .spreadDegrees = 180,
                    .startSize = 1.5f,
                    .endSize = 3.5f,
                    .startColour = {1.0f, 0.85f, 0.45f, 1},
                    .endColour = {0.75f, 0.12f, 0.02f, 0},
                    .maxParticles = 14,
                    .texture = looks.smoke,
                    .sizeEase = Ease::Out,
                    .colourEase = Ease::Out,
                    .speedJitter = 0.7f,
                    .sizeJitter = 0.3f,
                    .drag = 3,
                    .spinDegrees = 90,
                    .burstOnPlay = 14});
  // With 100 degrees of spread, some sparks leave up to 10 degrees below the horizontal. Full
  // gravity and light drag let them fly out and fall in arcs.
  part("Debris", {.emissionRate = 0,
                  .lifetime = 1.3f,
                  .speed = 15,
                  .spreadDegrees = 100,
                  .startSize = 0.14f,
                  .endSize = 0.05f,
                  .startColour = {1.0f, 0.9f, 0.55f, 1},
                  .endColour = {1.0f, 0.35f, 0.05f, 0},
                  .gravity = {0, -9.81f, 0},
                  .maxParticles = 30,
                  .texture = looks.spark,
                  .colourEase = Ease::In,
                  .speedJitter = 0.6f,
                  .drag = 0.4f,
                  .stretch = 0.04f,
                  .burstOnPlay = 30});
  // The smoke the blast leaves, still rising for a few seconds.
  part("Smoke", {.emissionRate = 4,
                 .lifetime = 4.5f,
                 .speed = 3,
                 .spreadDegrees = 70,
                 .startSize = 2.2f,
                 .endSize = 6.5f,
                 .startColour = {0.12f, 0.11f, 0.1f, 0.75f},
                 .endColour = {0.38f, 0.37f, 0.37f, 0},
                 .gravity = kWindAndLift,
                 .maxParticles = 30,
                 .blend = BlendMode::Alpha,
                 .texture = looks.smoke,
                 .sizeEase = Ease::Out,
                 .fadeIn = 0.08f,
                 .speedJitter = 0.5f,
                 .drag = 1.2f,
                 .spinDegrees = 25,
                 .burstOnPlay = 12,
                 .duration = 3});
  return root;
}

// The sizes are fixed, unlike those of fire(). At 5 puffs a second living 5 seconds, about 25 are
// alive at once, under the cap of 30.
sky::GameObject& smoulder(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at) {
  const ParticleLooks& looks = particleLooks();
  sky::GameObject& root = point(scene, parent, name, at);
  risingEmitter(scene, root, "Smoke", 0,
                {.emissionRate = 5,
                 .lifetime = 5,
                 .speed = 1.6f,
                 .spreadDegrees = 12,
                 .emitRadius = 0.4f,
                 .startSize = 0.9f,
                 .endSize = 4.5f,
                 .startColour = {0.09f, 0.09f, 0.09f, 0.7f},
                 .endColour = {0.4f, 0.4f, 0.41f, 0},
                 .gravity = kWindAndLift,
                 .maxParticles = 30,
                 .blend = BlendMode::Alpha,
                 .texture = looks.smoke,
                 .sizeEase = Ease::Out,
                 .fadeIn = 0.1f,
                 .drag = 0.2f,
                 .spinDegrees = 15});
  return root;
}

// The cap follows the rate: sparks live 0.55 seconds, so 0.6 times the rate leaves a little to
// spare. A rate of 100 keeps about 55 alive under a cap of 60; a rate of 10 would give 6, which
// the lower bound raises to 8.
sky::ParticleSystem::Settings sparkSpray(float rate, float speed, float spreadDegrees) {
  return {.emissionRate = rate,
          .lifetime = 0.55f,
          .speed = speed,
          .spreadDegrees = spreadDegrees,
          .startSize = 0.07f,
          .endSize = 0.03f,
          .startColour = {1.0f, 0.95f, 0.65f, 1},
          .endColour = {1.0f, 0.4f, 0.05f, 0},
          .gravity = {0, -9.81f, 0},
          .maxParticles = std::max(8, int(rate * 0.6f)),
          .texture = particleLooks().spark,
          .colourEase = Ease::In,
          .speedJitter = 0.6f,
          .stretch = 0.035f};
}

// Meant for an emitter that points up: 76 to 88 degrees from that axis is 14 down to 2 degrees
// above the ground. The burst of 24 plus half a second at 24 a second makes 36 particles before
// the first ones die, within the cap of 40.
sky::ParticleSystem::Settings landingDust() {
  // Out along the ground (a band of angles just above the horizontal), fast at
  // first, then slowing, swelling and settling.
  return {.emissionRate = 24,
          .lifetime = 0.5f,
          .speed = 6,
          .spreadDegrees = 88,
          .innerSpreadDegrees = 76,
          .emitRadius = 0.35f,
          .startSize = 0.6f,
          .endSize = 2.2f,
          .startColour = {0.58f, 0.54f, 0.48f, 0.6f},
          .endColour = {0.62f, 0.58f, 0.52f, 0},
          .maxParticles = 40,
          .blend = BlendMode::Alpha,
          .texture = particleLooks().smoke,
          .sizeEase = Ease::Out,
          .colourEase = Ease::In,
          .fadeIn = 0.1f,
          .speedJitter = 0.3f,
          .sizeJitter = 0.3f,
          .drag = 4,
          .spinDegrees = 40,
          .burstOnPlay = 24};
}

}  // namespace level_parts
