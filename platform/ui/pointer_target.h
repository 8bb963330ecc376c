#pragma once
// Something on a canvas that takes a finger: a button, a slider, an on-screen
// stick, a look pad. It is implemented by a component of a UI object (next to
// or above a graphic that is a raycast target). The canvas hands a finger to the
// first active target found on the touched object or its parents; from then on
// that finger's moves and its lift go to the same target, wherever the finger is.

#include <glm/vec2.hpp>

#include "platform/ui/ui_rect.h"

namespace sky {

class Canvas;

// The mouse is finger 0; touches are numbered from 1.
inline constexpr int kMouseFinger = 0;

struct PointerEvent {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // window pixels, y down
  glm::vec2 pressPosition{0.0f};  // where the finger went down
  glm::vec2 delta{0.0f};          // since the last event of this finger
  UiRect targetRect;              // the target's rectangle, window pixels
  float canvasScale = 1.0f;       // window pixels per canvas unit
  bool releasedOver = false;      // lift only: the finger lifted over this same target
  Canvas* canvas = nullptr;
  bool fromMouse() const { return fingerId == kMouseFinger; }
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void pointerDown(const PointerEvent& event) = 0;
  virtual void pointerDrag(const PointerEvent& event) = 0;
  // Also sent, with releasedOver false, when the canvas lets go of the finger
  // without a lift (the canvas was switched off).
  virtual void pointerUp(const PointerEvent& event) = 0;
};

}  // namespace sky
