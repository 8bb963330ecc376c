#pragma once
// Shakes the player camera for a moment (a hit, a blast nearby): each frame the
// camera jumps around the local pose it had when the shake began, less and less
// until the shake dies out, and then goes back to that pose. It moves its own
// object's local pose, so it sits on the lens below the rig that the follow
// camera places: the shake adds to the follow. A shake asked for while one runs
// is dropped.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/sequence.h"

class ShakeCamera : public sky::Component {
 public:
  bool shakePosition = false;
  bool shakeRotation = false;
  float shakeIntensity = 0.5f;
  float shakeDecay = 0.02f;  // intensity lost per frame

  void DoShake();
  bool isShaking() const { return state_->isShakeRunning; }

 protected:
  void onDisable() override;

 private:
  sky::Sequence ProcessShake();
  void restore();

  struct State {
    bool isShakeRunning = false;
    glm::vec3 OriginalPos{0.0f};
    glm::quat OriginalRot{1.0f, 0.0f, 0.0f, 0.0f};
  };
  sky::Fresh<State> state_;
};
