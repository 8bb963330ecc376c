#pragma once
// The gameplay HUD: the end-of-level latch with the level-complete bookkeeping
// (unlock and coins), the enemies-left counter of fighting levels, and the
// shield's strength against enemy shots.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/instance.h"
#include "platform/setup_check.h"
#include "platform/ui/text.h"

class GpUiManager : public sky::Component {
 public:
  static inline sky::Instance<GpUiManager> instance;  // the first of a load
  static inline sky::Instance<GpUiManager>
      gpui_instance;  // the last one switched on: enemy fire reaches the shield

  sky::Handle<sky::Text> criminalCountPunch;  // enemies left in fighting levels

  // The level the HUD was switched on for.
  int levelNumber() const { return state_->levelNumber; }

  // Ends the level as won, once: unlocks the next level and pays the reward.
  void ShowLevelCompleteDialogue();

  // One enemy shot taken by the raised shield: a tenth of its strength. The
  // shot that empties it drops the shield (ten shots from full).
  void shield_health_function();
  float shieldStrength() const { return state_->shieldFill; }

  void checkSetup(sky::SetupCheck& check) const override {
    check.require(criminalCountPunch, "criminalCountPunch");
  }

 protected:
  void onCreate() override { instance.claim(*this); }
  void onEnable() override;

 private:
  struct State {
    int levelNumber = 0;
    float shieldFill = 1;
  };
  sky::Fresh<State> state_;
};
