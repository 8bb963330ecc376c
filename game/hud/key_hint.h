#pragma once
// The small caption on a HUD button naming what presses it on the device the
// player uses: the binding's first key ("F") on the keyboard, its pad button
// ("X") on a pad, nothing on touch, where the finger is the hint. It follows
// the bindings in use, so a rebound key shows at once.

#include <string>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/text.h"

class KeyHint : public sky::Component {
 public:
  std::string binding;
  sky::Handle<sky::Text> text;

  void handles(sky::HandleFields& fields) const override { fields.required("text", text); }

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  struct State {
    std::string shown;
    bool fresh = false;  // the text was set since the object came on
  };
  sky::Fresh<State> state_;
};
