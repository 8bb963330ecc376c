/*
 * Turns each finger drag into look input: the window delta is divided by the canvas scale,
 * multiplied by the units per pixel and added to two named axes of the Input service.
 */
#include "platform/input/look_pad.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"

namespace sky {
namespace {

LookPad::Settings checked(LookPad::Settings s) {
  // Zero and negative scales pass; a negative one reverses the look.
  if (!std::isfinite(s.unitsPerPixel)) {
    const LookPad::Settings defaults;
    log::warn("Look pad scale {} is not a number; using {}", s.unitsPerPixel, defaults.unitsPerPixel);
    s.unitsPerPixel = defaults.unitsPerPixel;
  }
  return s;
}

}  // namespace

LookPad::LookPad(Settings settings) : settings_(checked(std::move(settings))) {}

void LookPad::setSettings(Settings settings) { settings_ = checked(std::move(settings)); }

void LookPad::pointerDrag(const PointerEvent& event) {
  Input* input = engine().service<Input>();
  if (!input || event.canvasScale <= 0) return;
  // A delta of (30, -20) at canvasScale 2 is (15, -10) canvas pixels, which at 0.1 adds 1.5
  // horizontally and 1.0 vertically.
  const glm::vec2 pixels = event.delta / event.canvasScale;
  input->addAxisDelta(settings_.horizontalAxis, pixels.x * settings_.unitsPerPixel);
  input->addAxisDelta(settings_.verticalAxis,
                      -pixels.y * settings_.unitsPerPixel);  // the window's y runs down
}

}  // namespace sky
