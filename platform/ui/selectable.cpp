#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/game_object.h"

namespace sky {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerTarget(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      normalColour(other.normalColour),
      pressedColour(other.pressedColour),
      disabledColour(other.disabledColour) {}

bool Selectable::isPressed() const {
  return std::any_of(presses_.begin(), presses_.end(), [](const Press& p) { return p.over; });
}

bool Selectable::holds(int fingerId) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const Press& p) { return p.fingerId == fingerId; });
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().get<Graphic>();
}

glm::vec4 Selectable::stateTint() const {
  if (!interactable) return disabledColour;
  if (isPressed()) return pressedColour;
  return normalColour;
}

void Selectable::applyTint() const {
  if (Graphic* g = graphic()) g->tint_ = stateTint();
}

void Selectable::pointerDown(const PointerEvent& event) {
  if (!isInteractable() || holds(event.fingerId)) return;
  presses_.push_back({event.fingerId, true});
}

void Selectable::pointerDrag(const PointerEvent& event) {
  for (Press& p : presses_)
    if (p.fingerId == event.fingerId) p.over = event.targetRect.contains(event.position);
}

void Selectable::pointerUp(const PointerEvent& event) {
  std::erase_if(presses_, [&](const Press& p) { return p.fingerId == event.fingerId; });
}

}  // namespace sky
