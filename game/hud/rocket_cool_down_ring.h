#pragma once
// The ring on the rocket button that fills while the button waits. It hears
// the launcher lock the button (SetRocketButton false) and sweeps `ring` round
// from empty to full over the launcher's cool-down, then hides it when the
// button is unlocked. Shown again after being away (a cut-scene), it takes the
// button's own state: an unlocked button has no ring.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/subscriptions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class RocketCoolDownRing : public sky::Component {
 public:
  sky::Handle<sky::Button> button;
  sky::Handle<sky::Image> ring;

  bool waiting() const { return state_->waiting; }

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;
  void onDisable() override { subscriptions_.clear(); }
  void onUpdate() override;

 private:
  void SetRocketButton(bool check);
  void show(bool on);

  struct State {
    bool waiting = false;
    double lockedAt = 0;
  };
  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
