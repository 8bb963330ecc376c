#pragma once
// Shows a volume slider's value beside it as a percentage ("40%"), kept up to
// date however the value changed (a finger, or the screen setting it quietly).

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class VolumeReadout : public sky::Component {
 public:
  sky::Handle<sky::Slider> slider;
  sky::Handle<sky::Text> text;

  void handles(sky::HandleFields& fields) const override {
    fields.optional("slider", slider).optional("text", text, sky::kSceneWide);  // the label beside the slider
  }

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  struct State {
    int shown = -1;  // the percentage on the text, -1 before the first
  };
  sky::Fresh<State> state_;
};
