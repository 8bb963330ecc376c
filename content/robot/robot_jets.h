#pragma once
// The robot's jets: the flames under its feet while it flies, and the dust a
// landing kicks up.

#include "platform/scene.h"

namespace robot_parts {

// A jet flame on `flame`, the holder under a foot.
void jetFlame(sky::Scene& scene, sky::GameObject& flame);

}  // namespace robot_parts

// The dust a landing kicks up, switched off, on the robot's feet: a ring
// thrown out along the ground every time it is switched on.
sky::GameObject& buildLandingDust(sky::Scene& scene, sky::GameObject& robot);
