/*
 * Records which fingers press a control and derives its look from them. Pointer events add, update
 * and remove presses; tint and scale are worked out from those and the key flag when asked for,
 * and applyTint stores the tint in the graphics.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/game_object.h"

namespace sky {

bool Selectable::isPressed() const {
  const auto& presses = pressState_->presses;
  if (pressState_->key) return true;
  return std::any_of(presses.begin(), presses.end(), [](const Press& p) { return p.over; });
}

bool Selectable::holds(int fingerId) const {
  const auto& presses = pressState_->presses;
  return std::any_of(presses.begin(), presses.end(), [&](const Press& p) { return p.fingerId == fingerId; });
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = tints().target.get()) return g;
  return gameObject().get<Graphic>();
}

glm::vec4 Selectable::stateTint() const {
  const Tints t = tints();
  // Tested before the press, so a control disabled under a finger looks disabled.
  if (!interactable()) return t.disabled;
  if (isPressed()) return t.pressed;
  return t.normal;
}

float Selectable::drawScale() const {
  if (!interactable() || !isPressed()) return 1.0f;
  return tints().pressedScale;
}

void Selectable::applyTint() const {
  const Tints t = tints();
  Graphic* g = t.target.get();
  if (!g) g = gameObject().get<Graphic>();
  if (g) g->graphicState_->tint = stateTint();
  // The tint multiplies the graphic's own colour, so zero makes it fully transparent and one shows
  // it unchanged.
  if (Graphic* shown = t.pressedGraphic.get())
    shown->graphicState_->tint = interactable() && isPressed() ? glm::vec4(1.0f) : glm::vec4(0.0f);
}

void Selectable::pointerDown(const PointerEvent& event) {
  // A finger refused here gets no entry, so its later drags change nothing.
  if (!isInteractable() || holds(event.fingerId)) return;
  pressState_->presses.push_back({event.fingerId, true});
}

void Selectable::pointerDrag(const PointerEvent& event) {
  // Sliding off only clears the flag; the entry stays, so sliding back shows the control pressed
  // again.
  for (Press& p : pressState_->presses)
    if (p.fingerId == event.fingerId) p.over = event.targetRect.contains(event.position);
}

void Selectable::pointerUp(const PointerEvent& event) { release(event.fingerId); }

void Selectable::release(int fingerId) {
  std::erase_if(pressState_->presses, [&](const Press& p) { return p.fingerId == fingerId; });
}

}  // namespace sky
