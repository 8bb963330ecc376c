#pragma once
// A text that shows the player's coins (Progress::coins) each time its screen
// comes on.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/text.h"

class CoinBalance : public sky::Component {
 public:
  sky::Handle<sky::Text> text;

  void handles(sky::HandleFields& fields) const override { fields.required("text", text); }

 protected:
  void onEnable() override;
};
