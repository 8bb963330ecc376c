#include "platform/ui/button.h"

namespace sky {

void Button::click() {
  if (isInteractable()) onClick.invoke();
}

void Button::pointerUp(const PointerEvent& event) {
  const bool pressedHere = holds(event.fingerId);
  Selectable::pointerUp(event);
  if (pressedHere && event.releasedOver) click();
}

}  // namespace sky
