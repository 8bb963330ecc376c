#pragma once
// A city car's driver: the car waits while the robot or an enemy is in its way.
// The car carries a trigger volume in front of it. A collider tagged "Player" or
// "Enemy" that enters it or stays in it holds the car where it is (`car` paused
// until resumed) and stops its wheels; one that leaves lets it drive on and spins
// the wheels again, even if another is still in the way: that one's next stay, in
// the following physics step, holds the car again. Anything else in the way (a
// walker, another car, the street) is driven through.

#include <vector>

#include "platform/animation/animation.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/motion/path_follower.h"

class TrafficController : public sky::Component {
 public:
  sky::Handle<sky::PathFollower> car;
  std::vector<sky::Handle<sky::Animation>> wheelAnims;

  void handles(sky::HandleFields& fields) const override {
    fields.required("car", car).optional("wheelAnims", wheelAnims);
  }

 protected:
  void onTriggerEnter(sky::Collider& other) override;
  void onTriggerStay(sky::Collider& other) override;
  void onTriggerExit(sky::Collider& other) override;

 private:
  void hold();
  void driveOn();
};
