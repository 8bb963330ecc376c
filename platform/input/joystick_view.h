#pragma once
// Keeps an on-screen stick and its picture together: the stick's centre and
// radius follow its rectangle on the canvas (whatever the window size), and
// the knob (the first child, with a RectTransform) follows the finger.

#include "platform/component.h"

namespace sky {

class JoystickView : public Component {
 protected:
  void onLateUpdate() override;
};

}  // namespace sky
