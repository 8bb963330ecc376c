#pragma once
// A text that shows the player's coins (Progress::coins): read when its screen
// comes on, and again at every change of the balance while it is on.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/subscriptions.h"
#include "platform/ui/text.h"

class CoinBalance : public sky::Component {
 public:
  sky::Handle<sky::Text> text;

  void handles(sky::HandleFields& fields) const override { fields.required("text", text); }

 protected:
  void onEnable() override;
  void onDisable() override { subscriptions_.clear(); }

 private:
  void show(int coins);

  sky::Subscriptions subscriptions_;
};
