#pragma once
// The spots of a rescue, each a trigger volume that reacts to the robot (the
// "Player" tag) once and reports on its own channel:
//   PickUpHandler      the person to lift: reveals the safe spot, hides its own
//                      marker and lying figure, raises OnPickingPosition.
//   DropPerson         where a carried person is set down: raises OnDropingPosition.
//   FinalSpotHandler   the safe spot: stops the robot's controller at once and
//                      raises LevelCompleteHandler 2 s later.
// Each spot's second child carries the figure the trigger hides.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/physics/collider.h"
#include "platform/sequence.h"

// The trigger volume of a rescue spot, answering the robot's first entry only.
class RescueSpot : public sky::Component {
 public:
  bool once() const { return state_->once; }

 protected:
  // True on the robot's first entry, which it marks; false for anything else and for every later entry.
  bool firstRobotEntry(const sky::Collider& other);

 private:
  struct State {
    bool once = false;
  };
  sky::Fresh<State> state_;
};

class PickUpHandler : public RescueSpot {
 public:
  using PickUpPerson = sky::Channel<>;
  static inline PickUpPerson OnPickingPosition{"PickUpHandler.OnPickingPosition"};

  sky::Handle<sky::GameObject> finalSpot;
  sky::Handle<sky::GameObject> mapPoint;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onTriggerEnter(sky::Collider& other) override;
};

class DropPerson : public RescueSpot {
 public:
  using DropThePerson = sky::Channel<>;
  static inline DropThePerson OnDropingPosition{"DropPerson.OnDropingPosition"};

  sky::Handle<sky::GameObject> mapPoint;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onTriggerEnter(sky::Collider& other) override;
};

class FinalSpotHandler : public RescueSpot {
 public:
  using LevelComplete = sky::Channel<>;
  static inline LevelComplete LevelCompleteHandler{"FinalSpotHandler.LevelCompleteHandler"};
  static constexpr double kReportDelay = 2;  // from the robot's arrival to the report

 protected:
  void onTriggerEnter(sky::Collider& other) override;

 private:
  sky::Sequence reportCompletion();
};
