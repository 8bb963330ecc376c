#include "platform/ui/button.h"

#include "platform/ui/ui_checks.h"

namespace sky {

Button::Button(Settings settings) { setSettings(std::move(settings)); }

void Button::setSettings(Settings settings) {
  const Settings defaults;
  ui_checks::colour("button", settings.normalColour, defaults.normalColour);
  ui_checks::colour("button", settings.pressedColour, defaults.pressedColour);
  ui_checks::colour("button", settings.disabledColour, defaults.disabledColour);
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
