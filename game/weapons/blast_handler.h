#pragma once
// On an explosion: each time it goes off (is switched on) it shakes the player
// camera when the camera is within `shakeRange` metres, and, with a positive
// `lifetime`, removes the explosion that many seconds later (a copy made where
// a rocket struck). Without a `cam` it looks for the camera rig tagged
// "MainCamera" and the shake on it.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

class ShakeCamera;

class BlastHandler : public sky::Component {
 public:
  sky::Handle<ShakeCamera> cam;
  float shakeRange = 40;
  float shakeIntensity = 0.25f;
  double lifetime = 0;  // 0: stays, to go off again

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;

 private:
  ShakeCamera* camera();
  sky::Sequence removeAfterLifetime();
};
