#pragma once
// The kidnapping's opening: the kidnappers' car stands in the side street
// while the cut-scene track plays; its clip player comes on, the door opens
// and the man is thrown out to lie still in the road, a death cry, the door
// slams and the car is driven off along its path. Four seconds later the
// camera hands over: the car is gone, the man lies at the pick-up spot.

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/motion/path_follower.h"
#include "platform/sequence.h"

class KidnapedSceneHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"KidnapedSceneHandler.ShowLevelObjective"};

  sky::Handle<sky::GameObject> man, DummyMan, cutSceneCam, pickingSpot;
  sky::Handle<sky::PathFollower> JokerCar;  // the kidnappers' car

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;

 private:
  sky::Sequence StartAmbulanceScene();

  sky::Handle<sky::Animation> Anim;       // the car's clip player
  sky::Handle<sky::Animator> stableAnim;  // the thrown man's
};
