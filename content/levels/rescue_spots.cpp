/*
 * Builds the two places of a rescue, where the person is picked up and where they are set down.
 * Each is a trigger box with a ring on the ground and a tall beacon of light, and both start
 * switched off. The pick-up handler holds the link to the safe spot.
 */
#include "content/levels/rescue_spots.h"

#include "content/levels/level_looks.h"
#include "content/levels/particle_effects.h"
#include "content/levels/staging.h"
#include "content/scenes/switched_off.h"
#include "hero/rescue_triggers.h"
#include "platform/physics/box_collider.h"
#include "state/hud_names.h"

namespace level_parts {

sky::GameObject& spot(sky::Scene& scene, sky::GameObject& parent, const char* name, Spot kind, glm::vec3 at) {
  const Looks& l = looks();
  constexpr float kWidth = 5, kHeight = 8, kBeaconHeight = 45;
  sky::GameObject& root = point(scene, parent, name, at);
  // The centre is raised by half the height, so the box stands on the spot: from 0 to 8 metres up.
  root.add<sky::BoxCollider>(sky::BoxCollider::Settings{
      .size = {kWidth, kHeight, kWidth}, .center = {0, kHeight / 2, 0}, .trigger = true});
  const MaterialPtr& glow = kind == Spot::PickUp ? l.pickUpBeacon : l.safeBeacon;

  // A thin column of light with sparks rising round it: seen from far off,
  // never in the way of a landing.
  sky::GameObject& beacon = scene.create(hud_names::kMapMarker, &root);
  shape(scene, beacon, "Column", l.cylinder, glow, {0, kBeaconHeight / 2, 0}, {0.35f, kBeaconHeight, 0.35f});
  // The sparks take the colour of the beacon's material, so column and sparks match for either
  // kind.
  const glm::vec4 tint = glow->colour;
  risingEmitter(scene, beacon, "Glow", 0,
                {.emissionRate = 14,
                 .lifetime = 3,
                 .speed = 6,
                 .spreadDegrees = 6,
                 .startSize = 1.4f,
                 .endSize = 0.4f,
                 .startColour = {tint.r, tint.g, tint.b, 0.8f},
                 .endColour = {tint.r, tint.g, tint.b, 0},
                 .maxParticles = 60});

  shape(scene, root, "Ring", l.cylinder, glow, {0, 0.03f, 0}, {kWidth, 0.04f, kWidth});
  return root;
}

// The safe spot is built first because the pick-up handler needs its address.
sky::GameObject& rescueSpots(sky::Scene& scene, sky::GameObject& level, glm::vec3 pickUp, glm::vec3 safeAt) {
  sky::GameObject& safe = switchedOff(spot(scene, level, "SafeSpot", Spot::Safe, safeAt));
  safe.add<FinalSpotHandler>();
  sky::GameObject& pickUpSpot = switchedOff(spot(scene, level, "PickUpSpot", Spot::PickUp, pickUp));
  auto& handler = pickUpSpot.add<PickUpHandler>();
  handler.finalSpot = &safe;
  handler.mapPoint = pickUpSpot.findChild(hud_names::kMapMarker);
  return pickUpSpot;
}

}  // namespace level_parts
