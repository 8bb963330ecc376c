#pragma once
// A text that shows the player's coins (Progress::coins) each time its screen
// comes on.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/setup_check.h"
#include "platform/ui/text.h"

class CoinBalance : public sky::Component {
 public:
  sky::Handle<sky::Text> text;

  void checkSetup(sky::SetupCheck& check) const override { check.require(text, "text"); }

 protected:
  void onEnable() override;
};
