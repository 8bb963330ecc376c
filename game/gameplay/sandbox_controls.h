#pragma once
// The sandbox's stand-in for the gameplay manager: the gameplay music, the fly
// button (and the Fly binding) that takes the robot off or lands it, and the health
// bar that follows the robot's health. In a level the gameplay manager does this.

#include <string>

#include "hero/hero_ctrl.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/subscriptions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SandboxControls : public sky::Component {
 public:
  sky::Handle<HeroCtrl> hero;
  sky::Handle<sky::Image> healthFill;
  sky::Handle<sky::Text> status;

  void flyPressed();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override { subscriptions_.clear(); }
  void onUpdate() override;

 private:
  void healthChanged(float normalized);
  struct State {
    std::string shownStatus;  // the status line on screen, rewritten only when it changes
  };
  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
