#pragma once
// The rooftop fire's opening: the cut-scene track plays while the camera shows
// the burning roof with the staged fire engine and ambulance; after `delay`
// seconds the real vehicles, the people below and the pick-up spot on the roof
// appear, and the objective opens.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

class RoofTopFireHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"RoofTopFireHandler.ShowLevelObjective"};

  sky::Handle<sky::GameObject> pickingPoint, cutSceneCam, dummyAmbulance, dummyFireCar, realAmbulance,
      realFireCar, characters;
  float delay = 5;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;

 private:
  sky::Sequence BuildingOnFire();
};
