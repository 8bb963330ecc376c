#pragma once
// The hum of the city's traffic: after every frame's updates the nearest of
// `cars` that is switched on, within `reach` of the player's camera (the object
// tagged MainCamera), is heard from where it is through the sound manager's
// traffic voice, which follows it as it drives; with none in reach the hum is
// paused, as it is while the game is. One voice for the whole street keeps a
// city of cars cheap to hear.

#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class TrafficHum : public sky::Component {
 public:
  std::vector<sky::Handle<sky::GameObject>> cars;
  float reach = 35;                            // metres
  static constexpr double kStillBelow = 0.01;  // a time scale this low is the game paused

  bool humming() const { return state_->humming; }

  void handles(sky::HandleFields& fields) const override { fields.optional("cars", cars, sky::kSceneWide); }

 protected:
  void onLateUpdate() override;
  void onDisable() override;

 private:
  struct State {
    sky::Handle<sky::GameObject> camera;
    bool humming = false;
  };
  sky::Fresh<State> state_;
};
