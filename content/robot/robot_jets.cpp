/*
 * Dresses the robot in particle effects. One function layers three emitters into a jet flame, the
 * first on the holder it is given and two on children, then tilts the holder so that all three
 * turn together. The other hangs a switched-off dust emitter under the robot and hands it back.
 */
#include "content/robot/robot_jets.h"

#include "content/levels/particle_effects.h"
#include "content/scenes/switched_off.h"
#include "platform/render/particle_system.h"
#include "state/layers.h"

namespace robot_parts {

// A white-blue hot core blowing down from the nozzle, an orange flicker round
// it and a glow at the nozzle that never holds still.
void jetFlame(sky::Scene& scene, sky::GameObject& flame) {
  const level_parts::ParticleLooks& fx = level_parts::particleLooks();
  // At 90 a second, each living 0.16 s, about 14 particles are alive at once, under the cap of 24.
  // A higher rate or longer lifetime may need a higher cap.
  flame.add<sky::ParticleSystem>({
      .emissionRate = 90,
      .lifetime = 0.16f,
      .speed = 9,
      .spreadDegrees = 4,
      .startSize = 0.26f,
      .endSize = 0.1f,
      .startColour = {0.8f, 0.92f, 1.0f, 1},
      .endColour = {1.0f, 0.55f, 0.15f, 0},
      .maxParticles = 24,
      .texture = fx.glow,
      .colourEase = sky::Ease::Out,
      .stretch = 0.035f,
  });
  sky::GameObject& flicker = scene.create("Flicker", &flame);
  flicker.layer = kRobotLayer;
  flicker.add<sky::ParticleSystem>({
      .emissionRate = 55,
      .lifetime = 0.3f,
      .speed = 6,
      .spreadDegrees = 12,
      .startSize = 0.45f,
      .endSize = 0.12f,
      .startColour = {1.0f, 0.68f, 0.28f, 0.85f},
      .endColour = {1.0f, 0.2f, 0.04f, 0},
      .maxParticles = 24,
      .texture = fx.glow,
      .colourEase = sky::Ease::In,
      .speedJitter = 0.5f,
      .sizeJitter = 0.4f,
  });
  sky::GameObject& glow = scene.create("Glow", &flame);
  glow.layer = kRobotLayer;
  // Speed 0 keeps these on the nozzle. About two are alive at a time, 30 a second for 0.07 s each.
  glow.add<sky::ParticleSystem>({
      .emissionRate = 30,
      .lifetime = 0.07f,
      .speed = 0,
      .startSize = 0.6f,
      .endSize = 0.45f,
      .startColour = {1.0f, 0.85f, 0.6f, 0.9f},
      .endColour = {1.0f, 0.5f, 0.2f, 0.2f},
      .maxParticles = 4,
      .texture = fx.flash,
      .sizeJitter = 0.4f,
      .spinDegrees = 1,
  });
  // The flame blows down and back from the feet.
  flame.transform().localRotation = glm::angleAxis(glm::radians(100.0f), glm::vec3(1, 0, 0));
}

}  // namespace robot_parts

sky::GameObject& buildLandingDust(sky::Scene& scene, sky::GameObject& robot) {
  sky::GameObject& dust = switchedOff(scene, "LandingDust", &robot);
  dust.transform().localPosition = {0, 0.1f, 0};
  // The quarter turn about X takes local +Z to +Y.
  dust.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // up and out
  dust.add<sky::ParticleSystem>(level_parts::landingDust());
  return dust;
}
