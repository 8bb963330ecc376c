#pragma once
// Behind the objective dialog that opens a level: it shows the level's
// objective and, on OK, hands control to the player (ShowControls carries the
// dialog's own object; the gameplay manager has the HUD close it and show the
// controls). The dialog box sound plays the first time the dialog is shown in
// a level, however often it is shown again.

#include <string>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/text.h"

class ObjectiveDialogueHandler : public sky::Component {
 public:
  using ShowGamePlayControls = sky::Channel<sky::GameObject&>;
  static inline ShowGamePlayControls ShowControls{"ObjectiveDialogueHandler.ShowControls"};

  sky::Handle<sky::Text> objectiveTextField;

  void SetObjectiveText(const std::string& text);
  const std::string& objectiveText() const { return state_->objectiveText; }
  // The OK button.
  void OkButtonClicked();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;

 private:
  struct State {
    std::string objectiveText;
  };
  sky::Fresh<State> state_;
};
