#pragma once
// The spots of a rescue, seen from far off and easy to land on.

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

enum class Spot { PickUp, Safe };
// A spot of a rescue: a trigger volume tall enough to fly into, its beacon
// (first child, named hud_names::kMapMarker) and the ring on the ground the
// trigger hides (second child). Carries no handler: the level adds it.
sky::GameObject& spot(sky::Scene& scene, sky::GameObject& parent, const char* name, Spot kind, glm::vec3 at);

// A level's rescue: the pick-up spot at `pickUp` ("PickUpSpot") and the safe
// spot at `safeAt` ("SafeSpot") that reaching it reveals, both switched off
// until the level's scenario shows the pick-up spot. Returns the pick-up spot.
sky::GameObject& rescueSpots(sky::Scene& scene, sky::GameObject& level, glm::vec3 pickUp, glm::vec3 safeAt);

}  // namespace level_parts
