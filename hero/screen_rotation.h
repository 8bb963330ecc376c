#pragma once
// Turns its object about the vertical axis as the player drags the look pad
// sideways.

#include "platform/component.h"

class screenRotation : public sky::Component {
 public:
  float horizontalAimingSpeed = 40;   // degrees per second at a full drag
  float angleH = 0;                   // turned so far, degrees
  float horizontalMovementValue = 0;  // this frame's drag, clamped to -1..1

 protected:
  void onLateUpdate() override;
};
