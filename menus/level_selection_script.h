#pragma once
// The level selection screen. So far: starting a locked level that the player
// paid for with a rewarded video.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/setup_check.h"

class LevelSelectionScript : public sky::Component {
 public:
  sky::Handle<sky::GameObject> robotSelection;

  void watchVideoToPlay(int value) { levelNo = value; }
  void startWatchVideoLevel();

  void checkSetup(sky::SetupCheck& check) const override { check.require(robotSelection, "robotSelection"); }

 private:
  int levelNo = 0;
};
