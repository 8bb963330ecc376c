#pragma once
// Turns its object about the vertical axis as the player drags the look pad
// sideways.

#include "platform/component.h"
#include "platform/fresh.h"

class screenRotation : public sky::Component {
 public:
  float horizontalAimingSpeed = 40;  // degrees per second at a full drag

  float angleH() const { return state_->angleH; }  // turned so far, degrees
  float horizontalMovementValue() const {
    return state_->horizontalMovementValue;
  }  // this frame's drag, -1..1

 protected:
  void onLateUpdate() override;

 private:
  struct State {
    float angleH = 0;
    float horizontalMovementValue = 0;
  };
  sky::Fresh<State> state_;
};
