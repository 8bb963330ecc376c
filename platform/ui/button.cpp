#include "platform/ui/button.h"

namespace sky {

Button::Button(Settings settings) { setSettings(std::move(settings)); }

void Button::setSettings(Settings settings) {
  checkTints("button", settings);
  settings_ = std::move(settings);
}

void Button::click() {
  if (isInteractable()) onClick.invoke();
}

void Button::pointerUp(const PointerEvent& event) {
  const bool pressedHere = holds(event.fingerId);
  Selectable::pointerUp(event);
  if (pressedHere && event.releasedOver) click();
}

}  // namespace sky
