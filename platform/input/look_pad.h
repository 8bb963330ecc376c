#pragma once
// The touch-drag look area: a finger dragged over it turns the view. Each move
// adds to the look axes of the Input ("Horizontal_Touch", "Vertical_Touch"),
// right and up positive, `unitsPerPixel` look units per canvas pixel.

#include <string>

#include "platform/component.h"
#include "platform/ui/pointer_target.h"

namespace sky {

class LookPad : public Component, public PointerTarget {
 public:
  float unitsPerPixel = 0.1f;
  std::string horizontalAxis = "Horizontal_Touch";
  std::string verticalAxis = "Vertical_Touch";

  void pointerDown(const PointerEvent&) override {}
  void pointerDrag(const PointerEvent& event) override;
  void pointerUp(const PointerEvent&) override {}
};

}  // namespace sky
