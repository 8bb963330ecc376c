#pragma once
// The gameplay HUD. So far: the end-of-level latch, the level-complete
// bookkeeping (unlock and coins) and the fighting-level counter text.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/instance.h"
#include "platform/setup_check.h"
#include "platform/ui/text.h"

class GpUiManager : public sky::Component {
 public:
  static inline sky::Instance<GpUiManager> instance;  // the first of a load

  sky::Handle<sky::Text> criminalCountPunch;  // enemies left in fighting levels
  int levelNumber = 0;

  void ShowLevelCompleteDialogue();

  void checkSetup(sky::SetupCheck& check) const override {
    check.require(criminalCountPunch, "criminalCountPunch");
  }

 protected:
  void onCreate() override { instance.claim(*this); }
  void onEnable() override;
};
