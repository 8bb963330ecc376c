#pragma once
// The gameplay HUD: the end-of-level latch with the level-complete bookkeeping
// (unlock and coins), and the enemies-left counter of fighting levels.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/instance.h"
#include "platform/setup_check.h"
#include "platform/ui/text.h"

class GpUiManager : public sky::Component {
 public:
  static inline sky::Instance<GpUiManager> instance;  // the first of a load

  sky::Handle<sky::Text> criminalCountPunch;  // enemies left in fighting levels

  // The level the HUD was switched on for.
  int levelNumber() const { return state_->levelNumber; }

  // Ends the level as won, once: unlocks the next level and pays the reward.
  void ShowLevelCompleteDialogue();

  void checkSetup(sky::SetupCheck& check) const override {
    check.require(criminalCountPunch, "criminalCountPunch");
  }

 protected:
  void onCreate() override { instance.claim(*this); }
  void onEnable() override;

 private:
  struct State {
    int levelNumber = 0;
  };
  sky::Fresh<State> state_;
};
