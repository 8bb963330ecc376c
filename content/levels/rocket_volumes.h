#pragma once
// Where the robot's rockets blow up: a volume round every armed criminal and
// round every solid piece of the city, and the decoy a rocket flies to when there
// is no enemy about.

#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

// A volume round `enemy` that blows up the rockets flying into it and deals
// the enemy their damage.
void enemyRocketVolume(sky::Scene& scene, sky::GameObject& enemy);

// One volume round every solid box of the city's colliders (buildings, the
// street and pavements, lamps and benches), as a child of `city`: a rocket
// that reaches the ground or a wall blows up there instead of lying about.
sky::GameObject& sceneryRocketVolumes(sky::Scene& scene, sky::GameObject& city);

// The decoy, high over the middle of the city.
sky::GameObject& rocketDecoy(sky::Scene& scene, sky::GameObject* parent = nullptr);

}  // namespace level_parts
