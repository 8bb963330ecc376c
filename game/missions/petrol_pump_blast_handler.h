#pragma once
// The petrol station's opening: a pump goes up, the parked car is left a
// burnt-out wreck, and five seconds later the camera hands over to the player
// with the pick-up spot shown. The bomber who set it off walks a path; when he
// reaches its end the scene calls last_waypoint_event, which sets off the
// second blast and runs the opening once more beside any run still going:
// each run ends by opening the objective.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

class petrolPumpBlastHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"petrolPumpBlastHandler.ShowLevelObjective"};

  sky::Handle<sky::GameObject> explosionParticles, repairedCar, damagedCar, pickingSpot, cutSceneCam, exp_1,
      bomber;

  // The bomber is at the end of his path.
  void last_waypoint_event();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;

 private:
  sky::Sequence BlastHandler();
};
