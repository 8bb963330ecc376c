/*
 * Adds the clamped look axis to a running angle each late update and rebuilds the rotation from
 * that total.
 */
#include "hero/screen_rotation.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/transform.h"
#include "state/input_names.h"

void screenRotation::onLateUpdate() {
  const sky::Input* in = engine().service<sky::Input>();
  const float v = in ? std::clamp(in->axis(input_names::kHorizontalTouch), -1.0f, 1.0f) : 0.0f;
  state_->horizontalMovementValue = v;
  state_->angleH += v * horizontalAimingSpeed * static_cast<float>(time().deltaTime);
  // A full positive drag for half a second at 40 adds 20 degrees, applied as -20 about y.
  transform().setRotation(glm::angleAxis(glm::radians(-state_->angleH), glm::vec3(0, 1, 0)));
}
