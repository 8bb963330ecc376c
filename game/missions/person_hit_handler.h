#pragma once
// The zebra crossing's opening: a man sets off over the crossing to the
// cut-scene track and a car hits him; he stumbles and the car's wheels stop.
// Six seconds later the camera hands over, the injured man lies on the
// crossing with the pick-up spot beside him, the walker is gone, the objective
// opens and the traffic car, held back since the level was made, drives again.

#include <vector>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/motion/path_follower.h"
#include "platform/sequence.h"

class PersonHitHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"PersonHitHandler.ShowLevelObjective"};

  // `walkingPerson` carries the walker's animator (flag "Stumble") and path follower.
  sky::Handle<sky::GameObject> walkingPerson, pickingSpot, cutSceneCam, realInjuredPerson, trafficCar;
  std::vector<sky::Handle<sky::Animation>> wheelAnims;  // stopped at the hit; may be empty
  float walkingDelay = 2;                               // before the man steps off the kerb
  float hitDelay = 2;                                   // from his first step to the hit

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  sky::Sequence PersonHit();

  sky::Handle<sky::Animator> walk;
  sky::Handle<sky::PathFollower> walkingPersonMovement;
};
