#pragma once
// Objects that come and go with this one: switched on when it becomes active
// and off when it becomes inactive. The robot showroom ties each robot's
// nameplate on the screen to the robot standing on the podium.

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class ShownTogether : public sky::Component {
 public:
  std::vector<sky::Handle<sky::GameObject>> companions;

  void handles(sky::HandleFields& fields) const override {
    fields.optional("companions", companions, sky::kSceneWide);
  }

 protected:
  void onEnable() override { show(true); }
  void onDisable() override { show(false); }

 private:
  void show(bool on) {
    for (const auto& companion : companions) sky::setActive(companion, on);
  }
};
