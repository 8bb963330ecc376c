#include "platform/input/look_pad.h"

#include "platform/engine.h"
#include "platform/input/input.h"

namespace sky {

void LookPad::pointerDrag(const PointerEvent& event) {
  Input* input = engine().service<Input>();
  if (!input || event.canvasScale <= 0) return;
  const glm::vec2 pixels = event.delta / event.canvasScale;
  input->addAxisDelta(horizontalAxis, pixels.x * unitsPerPixel);
  input->addAxisDelta(verticalAxis, -pixels.y * unitsPerPixel);  // the window's y runs down
}

}  // namespace sky
