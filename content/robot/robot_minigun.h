#pragma once
// The robot's minigun: six barrels that spin while it fires, aimed along the
// camera's line of sight, ejecting brass shells, with a muzzle flash, tracers
// and hit sparks shown while it hits.

#include <memory>

#include "content/robot/robot_body.h"
#include "platform/animation/animation.h"
#include "platform/scene.h"

namespace robot_parts {

// The barrel turning about the gun's length while the gun fires.
std::shared_ptr<const sky::AnimationClip> barrelSpin();

// The fire script on the body's minigun, aiming from the lens of `camera` (or
// the rig itself without one), with its spent shell and its shots.
void armMiniGun(sky::Scene& scene, const RobotBody& parts, sky::GameObject& camera);

}  // namespace robot_parts
