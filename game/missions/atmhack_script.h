#pragma once
// The ATM heist's opening: the cut-scene camera shows the criminals at the
// cash machine for five seconds, then goes off. Its ShowLevelObjective channel
// has no listener in the game: the heist handler on the same level opens the
// objective.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

class atmhack_script : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  static inline ShowObjective ShowLevelObjective{"atmhack_script.ShowLevelObjective"};

  sky::Handle<sky::GameObject> cutscene_camera;

  void handles(sky::HandleFields& fields) const override {
    fields.required("cutscene_camera", cutscene_camera);
  }

 protected:
  void onEnable() override;

 private:
  sky::Sequence atm_handler();
};
