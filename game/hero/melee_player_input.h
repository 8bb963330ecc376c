#pragma once
// The player's hands on their fighter: the stick walks (pushed all the way,
// runs) relative to where the fighter faces, the look drag turns it. The
// blows and the guard are the HUD's fighting buttons (and their keys).

#include "platform/component.h"

class MeleePlayerInput : public sky::Component {
 public:
  float turnRate = 3;  // degrees per unit of look drag

 protected:
  void onUpdate() override;
};
