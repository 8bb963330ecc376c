/*
 * Turns steering values and button names into engine input. Stick and look values go to named axes
 * of the input service, and a tap becomes a finger down and up at the place the screen reports for
 * the button.
 */
#include "app/autopilot/controls.h"

#include <algorithm>

#include "app/autopilot/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_service.h"
#include "state/input_names.h"

namespace autopilot {

void Controls::stick(float right, float forward) {
  // The clamped value is kept even when there is no input service, so stickHeld() reports (1, 0)
  // after stick(1.4, 0).
  stick_ = {std::clamp(right, -1.0f, 1.0f), std::clamp(forward, -1.0f, 1.0f)};
  if (auto* input = engine_->service<sky::Input>()) {
    input->setAxis(input_names::kHorizontal, stick_.x);
    input->setAxis(input_names::kVertical, stick_.y);
  }
}

void Controls::look(float right, float up) {
  auto* input = engine_->service<sky::Input>();
  if (!input) return;
  if (right != 0) input->addAxisDelta(input_names::kHorizontalTouch, right);
  if (up != 0) input->addAxisDelta(input_names::kVerticalTouch, up);
}

bool Controls::tap(const char* button) {
  auto* canvases = engine_->service<sky::CanvasService>();
  const auto at = screen_->placeOf(button);
  if (!canvases || !at) return false;
  canvases->fingerDown(kFinger, *at);
  canvases->fingerUp(kFinger, *at);
  return true;
}

void Controls::press(const Press& press) {
  stick(press.stick.x, press.stick.y);
  look(press.look.x, press.look.y);
}

void Controls::letGo() { stick(0, 0); }

}  // namespace autopilot
