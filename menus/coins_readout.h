#pragma once
// Shows the player's coins on a menu each time the menu opens.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/ui/text.h"

class CoinsReadout : public sky::Component {
 public:
  sky::Handle<sky::Text> coinsText;

 protected:
  void onEnable() override;
};
