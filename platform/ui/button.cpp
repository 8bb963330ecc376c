/*
 * Validates a button's settings before storing them and turns a finger's lift into a click.
 */
#include "platform/ui/button.h"

#include "platform/log.h"

namespace sky {

Button::Button(Settings settings) { setSettings(std::move(settings)); }

void Button::setSettings(Settings settings) {
  checkTints("button", settings);
  // Written as a negated range so that NaN, which fails both comparisons, is replaced too.
  if (!(settings.pressedScale >= 0.5f && settings.pressedScale <= 1.5f)) {
    log::warn("button: pressed scale {} is outside 0.5..1.5, using 1", settings.pressedScale);
    settings.pressedScale = 1.0f;
  }
  settings_ = std::move(settings);
}

void Button::click() {
  if (isInteractable()) onClick.invoke();
}

void Button::pointerUp(const PointerEvent& event) {
  // Read before the base class handles the lift.
  const bool pressedHere = holds(event.fingerId);
  Selectable::pointerUp(event);
  if (pressedHere && event.releasedOver) click();
}

}  // namespace sky
