#pragma once
// The hospital road's opening: the ambulance drives towards the hospital to the
// cut-scene track, its engine coughs twice (two short stalls) and it dies; a
// few seconds later the camera hands over, the staged ambulance stands in for
// the moving one, its driver and the patient are out on the road, and the
// pick-up spot and the objective open.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/motion/path_follower.h"
#include "platform/sequence.h"

class AmbulanceHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"AmbulanceHandler.ShowLevelObjective"};

  sky::Handle<sky::GameObject> patient, ambulanceDriver, cutSceneCam, pickingSpot, dummyAmbulance;
  // Drives the moving ambulance; the scene sets it going.
  sky::Handle<sky::PathFollower> ambulance;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;

 private:
  sky::Sequence StartAmbulanceScene();
};
