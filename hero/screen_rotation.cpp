/*
 * Accumulates look-pad input into one angle and rebuilds the whole rotation from it, so tilt set
 * elsewhere is overwritten.
 */
#include "hero/screen_rotation.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/transform.h"

void screenRotation::onLateUpdate() {
  const sky::Input* in = engine().service<sky::Input>();
  // Without an input service the angle holds still.
  const float v = in ? std::clamp(in->axis("Horizontal_Touch"), -1.0f, 1.0f) : 0.0f;
  horizontalMovementValue = v;
  angleH += v * horizontalAimingSpeed * static_cast<float>(time().deltaTime);
  transform().setRotation(glm::angleAxis(glm::radians(-angleH), glm::vec3(0, 1, 0)));
}
