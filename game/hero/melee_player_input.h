#pragma once
// The player's hands on their fighter: the stick walks (pushed all the way,
// runs) relative to where the fighter faces, the look drag turns it, Fire
// punches (a run of three ends in a kick), Rocket kicks, Shield held blocks.

#include "platform/component.h"

class MeleePlayerInput : public sky::Component {
 public:
  float turnRate = 0.25f;  // degrees per unit of look drag

 protected:
  void onUpdate() override;
};
