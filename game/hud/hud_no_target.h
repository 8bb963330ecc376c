#pragma once
// What the fire button shows with nothing in the sights. The minigun fires by
// aim alone, once it has locked on to an enemy; a press of fire while it has no
// lock widens the crosshair (this object's rectangle) `widen` times and shows
// `mark` (a short "no target") for `showSeconds`, then both come back. A press
// while the gun is locked or locking on changes nothing. The gun is `gun`, found on the robot (the
// "Player" tag) when empty or gone.

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/subscriptions.h"
#include "weapons/mini_gun_fire_script_handler.h"

class HudNoTarget : public sky::Component {
 public:
  sky::Handle<MiniGun_FireScript_Handler> gun;
  sky::Handle<sky::GameObject> mark;
  float widen = 1.6f;
  float showSeconds = 0.6f;

  bool showing() const { return state_->left > 0; }

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void firePressed(bool down);
  void show(bool on);

  struct State {
    glm::vec2 size{0.0f};  // the crosshair's own size
    float left = 0;
  };
  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
