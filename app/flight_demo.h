#pragma once
// A short flight flown through the player's own controls, printing where the
// robot is: take off, look up and fly forward for two seconds, look down,
// land. For runs without a window, and for screenshots of the robot in the air.

#include <functional>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/sequence.h"

class HeroCtrl;

class FlightDemo : public sky::Component {
 public:
  std::function<void()> onNothingToFly;  // called when the scene has no robot to fly

 protected:
  void onStart() override;

 private:
  sky::Sequence fly();
  sky::Sequence report();
  sky::Sequence look(float perFrame, double seconds);
  sky::Sequence pressFly();
  sky::Handle<HeroCtrl> hero_;
};
