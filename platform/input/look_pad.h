#pragma once
// The touch-drag look area: a finger dragged over it turns the view. Each move
// adds to two delta axes of the Input, right and up positive, `unitsPerPixel`
// look units per canvas pixel for a touch and `mouseUnitsPerPixel` for the
// mouse, so each can have its own sensitivity; `invertVertical` turns a drag
// up into a look down.

#include <string>

#include "platform/component.h"
#include "platform/ui/pointer_target.h"

namespace sky {

class LookPad : public Component, public PointerTarget {
 public:
  struct Settings {
    float unitsPerPixel = 0.1f;
    float mouseUnitsPerPixel = 0.1f;
    bool invertVertical = false;
    std::string horizontalAxis = "Horizontal_Touch";
    std::string verticalAxis = "Vertical_Touch";
  };

  LookPad() = default;
  explicit LookPad(Settings settings);

  const Settings& settings() const { return settings_; }
  // A scale that is not finite is reported and replaced by its default.
  void setSettings(Settings settings);

  void pointerDown(const PointerEvent&) override {}
  void pointerDrag(const PointerEvent& event) override;
  void pointerUp(const PointerEvent&) override {}

 private:
  Settings settings_;
};

}  // namespace sky
