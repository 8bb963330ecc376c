/*
 * Turns pointer drags into look movement on two named delta axes of the Input, using scales that
 * are checked whenever settings are passed in.
 */
#include "platform/input/look_pad.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"

namespace sky {
namespace {

// Replaces only NaN and infinity; zero and negative scales pass through.
void checkScale(float& scale, float fallback) {
  if (std::isfinite(scale)) return;
  // Logged before the overwrite, so the message shows the rejected value.
  log::warn("Look pad scale {} is not a number; using {}", scale, fallback);
  scale = fallback;
}

LookPad::Settings checked(LookPad::Settings s) {
  const LookPad::Settings defaults;
  checkScale(s.unitsPerPixel, defaults.unitsPerPixel);
  checkScale(s.mouseUnitsPerPixel, defaults.mouseUnitsPerPixel);
  return s;
}

}  // namespace

LookPad::LookPad(Settings settings) : settings_(checked(std::move(settings))) {}

void LookPad::setSettings(Settings settings) { settings_ = checked(std::move(settings)); }

void LookPad::pointerDrag(const PointerEvent& event) {
  Input* input = engine().service<Input>();
  if (!input || event.canvasScale <= 0) return;
  const float scale = event.fromMouse() ? settings_.mouseUnitsPerPixel : settings_.unitsPerPixel;
  // Window pixels become canvas pixels, then look units: a 30 pixel move at canvas scale 2 and 0.1
  // units per pixel gives 1.5.
  const glm::vec2 units = event.delta / event.canvasScale * scale;
  input->addAxisDelta(settings_.horizontalAxis, units.x);
  // The window's y runs down: a drag up looks up unless the player inverted it.
  input->addAxisDelta(settings_.verticalAxis, settings_.invertVertical ? units.y : -units.y);
}

}  // namespace sky
