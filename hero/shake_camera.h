#pragma once
// Shakes the player camera for a moment (a hit, a blast nearby): each frame the
// camera jumps around the pose it had when the shake began, less and less until
// the shake dies out. A shake asked for while one runs is dropped.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/sequence.h"

class ShakeCamera : public sky::Component {
 public:
  ShakeCamera() = default;
  // Settings only: a copy is never mid-shake.
  ShakeCamera(const ShakeCamera& other)
      : Component(other),
        shakePosition(other.shakePosition),
        shakeRotation(other.shakeRotation),
        shakeIntensity(other.shakeIntensity),
        shakeDecay(other.shakeDecay) {}

  bool shakePosition = false;
  bool shakeRotation = false;
  float shakeIntensity = 0.5f;
  float shakeDecay = 0.02f;  // intensity lost per frame

  void DoShake();
  bool isShaking() const { return isShakeRunning; }

 private:
  sky::Sequence ProcessShake();

  bool isShakeRunning = false;
  glm::vec3 OriginalPos{0.0f};
  glm::quat OriginalRot{1.0f, 0.0f, 0.0f, 0.0f};
};
