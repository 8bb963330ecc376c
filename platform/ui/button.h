#pragma once
// A button: a click fires once when a finger that went down on it lifts over
// it, while it is active and interactable. Listeners are functions or a
// component's public methods: onClick.add(hud, &Hud::pause).

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sky {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  Button() = default;
  Button(const Button& other) : Selectable(other), onClick(other.onClick) {}

  // Clicks from code (a key standing in for the button); ignored when it is not interactable.
  void click();

  void pointerUp(const PointerEvent& event) override;

 protected:
  void onCloned(const CloneMap& map) override {
    Selectable::onCloned(map);
    onClick.remap(map);
  }
};

}  // namespace sky
