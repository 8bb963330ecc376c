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
#include "platform/physics/collider.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"

class PickUpHandler : public sky::Component {
 public:
  using PickUpPerson = sky::Channel<>;
  static inline PickUpPerson OnPickingPosition{"PickUpHandler.OnPickingPosition"};

  sky::Handle<sky::GameObject> finalSpot;
  sky::Handle<sky::GameObject> mapPoint;
  bool once() const { return state_->once; }

  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onTriggerEnter(sky::Collider& other) override;

 private:
  struct State {
    bool once = false;
  };
  sky::Fresh<State> state_;
};

class DropPerson : public sky::Component {
 public:
  using DropThePerson = sky::Channel<>;
  static inline DropThePerson OnDropingPosition{"DropPerson.OnDropingPosition"};

  sky::Handle<sky::GameObject> mapPoint;
  bool once() const { return state_->once; }

  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onTriggerEnter(sky::Collider& other) override;

 private:
  struct State {
    bool once = false;
  };
  sky::Fresh<State> state_;
};

class FinalSpotHandler : public sky::Component {
 public:
  using LevelComplete = sky::Channel<>;
  static inline LevelComplete LevelCompleteHandler{"FinalSpotHandler.LevelCompleteHandler"};
  static constexpr double kReportDelay = 2;  // from the robot's arrival to the report

  bool once() const { return state_->once; }

 protected:
  void onTriggerEnter(sky::Collider& other) override;

 private:
  sky::Sequence reportCompletion();
  struct State {
    bool once = false;
  };
  sky::Fresh<State> state_;
};
