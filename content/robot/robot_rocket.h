#pragma once
// The robot's rocket launcher and what it fires: a finned rocket with a flame
// and a pulsing trail that explodes where it strikes, the launcher that fires
// it from the pod, and the pulsing trails of the robot's own jets.

#include "content/robot/robot_body.h"
#include "platform/scene.h"

namespace robot_parts {

// The launcher on the body's rocket pod (tagged "Launcher"), firing from its
// front; its rocket and the rocket's explosion are switched-off templates.
void armRocketLauncher(sky::Scene& scene, const RobotBody& parts);

// A short trail behind each jet flame, pulsing as the rockets' do.
void jetTrails(sky::Scene& scene, const RobotBody& parts);

}  // namespace robot_parts
