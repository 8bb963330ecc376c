/*
 * Builds the particle emitters of a criminal's gunfight as its children and stores pointers to
 * them in its gun and its hit points, which decide when they play. Shots, misses and hits use
 * emitters that stay silent until played. Death uses a separate object, kept switched off, with
 * its own dust and sparks. The criminal must already carry both components when it is dressed.
 */
#include "content/levels/criminal_looks.h"

#include "content/levels/particle_effects.h"
#include "enemies/armed_criminal.h"
#include "enemies/character_damage.h"
#include "enemies/npc_attack.h"
#include "platform/render/particle_system.h"

namespace level_parts {
namespace {

using sky::BlendMode;
using sky::Ease;

// An emitter that only bursts when the fight tells it to.
sky::ParticleSystem& onCue(sky::Scene& scene, sky::GameObject& criminal, const char* name,
                           sky::ParticleSystem::Settings settings) {
  // Overrides these two whatever the caller passed, so the burst count alone decides what a play
  // emits. The settings come in by value, which leaves the caller's own copy as it was.
  settings.emissionRate = 0;
  settings.playOnEnable = false;
  return scene.create(name, &criminal).add<sky::ParticleSystem>(settings);
}

}  // namespace

void dressCriminalFight(sky::Scene& scene, sky::GameObject& criminal) {
  const ParticleLooks& fx = particleLooks();
  auto* gun = criminal.get<NPCAttack>();
  auto* health = criminal.get<CharacterDamage>();
  // With either component absent nothing is built, so a criminal is never left half dressed.
  if (!gun || !health) return;

  gun->muzzleFlash = &onCue(scene, criminal, "MuzzleFlash",
                            {.lifetime = 0.06f,
                             .speed = 0,
                             .startSize = 0.8f,  // reads from the air, forty metres off
                             .endSize = 0.5f,
                             .startColour = {1.0f, 0.88f, 0.55f, 1},
                             .endColour = {1.0f, 0.55f, 0.15f, 0.3f},
                             .maxParticles = 2,
                             .texture = fx.flash,
                             .sizeJitter = 0.3f,
                             .spinDegrees = 1,
                             .burstOnPlay = 1});
  // These settings serve twice: here for misses, and further down, with a bigger and differently
  // paced burst, for the death. The cap of 16 has to hold the larger burst of 12, and leaves room
  // for three overlapping impacts of 5.
  sky::ParticleSystem::Settings sparks = sparkSpray(0, 5, 50);
  sparks.maxParticles = 16;
  sparks.burstOnPlay = 5;
  gun->impactSparks = &onCue(scene, criminal, "ImpactSparks", sparks);
  gun->impactDust = &onCue(scene, criminal, "ImpactDust",
                           {.lifetime = 0.8f,
                            .speed = 1.4f,
                            .spreadDegrees = 35,
                            .startSize = 0.25f,
                            .endSize = 1.0f,
                            .startColour = {0.55f, 0.5f, 0.44f, 0.65f},
                            .endColour = {0.6f, 0.56f, 0.5f, 0},
                            .maxParticles = 12,
                            .blend = BlendMode::Alpha,
                            .texture = fx.smoke,
                            .sizeEase = Ease::Out,
                            .drag = 2,
                            .spinDegrees = 30,
                            .burstOnPlay = 3});

  sky::ParticleSystem& flash = onCue(scene, criminal, "HitFlash",
                                     {.lifetime = 0.07f,
                                      .speed = 0,
                                      .startSize = 1.1f,
                                      .endSize = 0.8f,
                                      .startColour = {1.0f, 0.95f, 0.8f, 0.85f},
                                      .endColour = {1.0f, 0.6f, 0.3f, 0},
                                      .maxParticles = 2,
                                      .texture = fx.glow,
                                      .burstOnPlay = 1});
  // Raised to 60% of the criminal's height, since a child left at the origin would flash at its
  // feet. The gun's three emitters are given no position here.
  flash.transform().localPosition = {0, kCriminalHeight * 0.6f, 0};
  health->hitFlash = &flash;

  // Down in a puff of dust kicked up round the body, and the last sparks off it.
  sky::GameObject& death = scene.create("DeathEffect", &criminal);
  // Switched off before its emitters are added, so neither is added under an active object. They
  // are not built by onCue, so playOnEnable keeps the value that landingDust and sparkSpray gave
  // it.
  death.setActive(false);
  sky::ParticleSystem::Settings dust = landingDust();
  dust.emissionRate = 0;
  dust.burstOnPlay = 18;
  risingEmitter(scene, death, "Dust", 0.2f, dust);
  // Safe to change now only because onCue took its own copy: the impact emitter still has its
  // burst of 5.
  sparks.burstOnPlay = 12;
  sparks.speed = 4;
  risingEmitter(scene, death, "Sparks", kCriminalHeight * 0.5f, sparks);
  health->deathEffect = &death;
}

}  // namespace level_parts
