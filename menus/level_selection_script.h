#pragma once
// The level selection screen: starting a locked level that the player paid for
// with a rewarded video.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/setup_check.h"

class LevelSelectionScript : public sky::Component {
 public:
  sky::Handle<sky::GameObject> robotSelection;

  // The locked level whose video is about to be watched.
  void watchVideoToPlay(int value) { state_->levelNo = value; }
  // The video was watched: the level is played once, through the robot selection.
  void startWatchVideoLevel();

  void checkSetup(sky::SetupCheck& check) const override { check.require(robotSelection, "robotSelection"); }

 private:
  struct State {
    int levelNo = 0;
  };
  sky::Fresh<State> state_;
};
