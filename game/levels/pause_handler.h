#pragma once
// Behind the pause dialog: Resume, Restart, Home. The HUD opens the dialog
// (and slows time almost to a stop); every button here puts the time scale
// back to 1. Resume hands control back (ShowGameControls with the dialog's own
// object); Restart and Home set the flags for the next load and announce
// themselves on OnRestartPressed, where the gameplay manager reloads.
//
//   Restart   PlayLevel = true: the same level again
//   Home      no flag: the next load opens the main menu

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class PauseHandler : public sky::Component {
 public:
  using ShowControls = sky::Channel<sky::GameObject&>;
  using RestartButtonPressed = sky::Channel<>;
  static inline ShowControls ShowGameControls{"PauseHandler.ShowGameControls"};
  static inline RestartButtonPressed OnRestartPressed{"PauseHandler.OnRestartPressed"};

  // The fighter's on-screen stick, stopped by the HUD while paused (may be empty).
  sky::Handle<sky::GameObject> thirdPersonJoystick;

  void handles(sky::HandleFields& fields) const override {
    fields.optional("thirdPersonJoystick", thirdPersonJoystick, sky::kSceneWide);
  }

  void ResumeClicked();
  void RestartClicked();
  void HomeClicked();
};
