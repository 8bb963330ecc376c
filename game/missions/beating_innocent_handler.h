#pragma once
// The park brawl's opening: the cut-scene camera watches a thug strike the man
// they are beating, who reels (his animator wakes), then the thugs of the
// opening give way to the ones who fight (pickingSpot) and the objective opens.
// In the fighting level the fighter's camera yields to the cut-scene's and
// comes back at the end; played anywhere else, that camera is never touched.

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/sequence.h"

class BeatingInnocenthandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"BeatingInnocenthandler.ShowLevelObjective"};

  // `terrorist` carries the clip player with "attack 1" and "idle"; `man` the
  // animator of his reeling.
  sky::Handle<sky::GameObject> man, terrorist, terrorist1, pickingSpot, cutSceneCam, thirdPersonCamera;
  bool fightingLevel = false;  // the level played is a fighting level

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;

 private:
  sky::Sequence BeatinPersonHandler();

  sky::Handle<sky::Animator> reeling;
};
