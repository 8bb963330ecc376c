#pragma once
// The loading cover's signs of life: a bar that fills while the cover is up
// (quickly at first, slowing as it nears the end, so it never claims to be done
// before the cover goes), a tip that changes each time the cover shows, and
// the cover's music while it is up.
// Counts unscaled time, so it moves even while the game is paused.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LoadingIndicator : public sky::Component {
 public:
  sky::Handle<sky::Image> bar;     // a filled image
  sky::Handle<sky::Text> tipText;  // optional
  std::vector<std::string> tips;   // shown in turn, one per showing
  float seconds = 6;               // about how long the cover stays: the bar is nine tenths full by then

  void handles(sky::HandleFields& fields) const override {
    fields.optional("bar", bar).optional("tipText", tipText);
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  struct State {
    float shown = 0;
  };
  sky::Fresh<State> state_;
  static inline size_t nextTip_ = 0;
};
