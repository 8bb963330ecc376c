#pragma once

#include "platform/scene.h"

// A block of city with the robot and its touch controls, to walk and fly in.
void buildSandbox(sky::Scene& scene);
