#pragma once
// The crossroads accident: with the cut-scene track and the engine's drone,
// the slow car pulls out after `timeDelay` seconds into the path of the fast
// one; the crash is heard half a second before the impact shows, `timeOfHit`
// seconds after the slow car set off. A second later the camera hands over to
// the wreck and the dying driver at the pick-up spot. Runs again from the start
// whenever its level object is switched on again.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

class AccidentHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"AccidentHandler.ShowLevelObjective"};

  sky::Handle<sky::GameObject> fastCar, slowCar, hitParticle, dyingPerson, damagedCar, cutSceneCam, dummySpot;
  float timeDelay = 1, timeOfHit = 2;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;

 private:
  sky::Sequence startSlowCar();
};
