/*
 * Keeps one number inside a configured range and converts it to a 0 to 1 fraction and back. A
 * press or drag becomes such a fraction in follow(), then goes through setNormalizedValue() to
 * set(), which clamps, stores and announces it. placeParts() reads the fraction back to move the
 * anchors of the fill and handle. clampValue() needs finite bounds in ascending order, which
 * setSettings() establishes.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/ui/ui_checks.h"

namespace sky {

Slider::Slider(Settings settings) { setSettings(std::move(settings)); }

void Slider::setSettings(Settings settings) {
  const Settings defaults;
  checkTints("slider", settings);
  ui_checks::number("slider", "minimum", settings.minValue, defaults.minValue);
  ui_checks::number("slider", "maximum", settings.maxValue, defaults.maxValue);
  if (settings.minValue > settings.maxValue) {
    log::warn("slider: minimum {} is above maximum {}, using them the other way round", settings.minValue,
              settings.maxValue);
    std::swap(settings.minValue, settings.maxValue);
  }
  settings_ = std::move(settings);
  // Must come after the assignment, because clampValue() reads the bounds from settings_.
  state_->value = clampValue(state_->value);
}

float Slider::clampValue(float v) const {
  const float lo = settings_.minValue, hi = settings_.maxValue;
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  // Bounds of 0.5 and 2.4 allow 1 or 2. std::max keeps the limits in the order std::clamp requires
  // when no whole number fits: 0.2 and 0.8 give 1 and 1.
  if (settings_.wholeNumbers)
    v = std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
  return v;
}

float Slider::normalizedValue() const {
  const float lo = settings_.minValue, hi = settings_.maxValue;
  // Equal bounds would divide by zero below.
  if (hi - lo <= 0.0f) return 0.0f;
  return (value() - lo) / (hi - lo);
}

void Slider::setNormalizedValue(float n) {
  const float lo = settings_.minValue, hi = settings_.maxValue;
  setValue(lo + (hi - lo) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::set(float v, bool notify) {
  const float before = value();
  state_->value = clampValue(v);
  // Both values are clamped, so setting 9 on a 0 to 5 slider already at 5 calls no listener.
  if (notify && state_->value != before) onValueChanged.invoke(state_->value);
}

void Slider::placeParts() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = settings_.fillRect.get()) {
    glm::vec2 lo = fill->settings().anchorMin, hi = fill->settings().anchorMax;
    // Reversed, a fraction of 0.25 fills from 0.75 to 1; the other axis keeps its anchors.
    lo[a] = reversed() ? 1.0f - n : 0.0f;
    hi[a] = reversed() ? 1.0f : n;
    fill->setAnchors(lo, hi);
  }
  if (RectTransform* handle = settings_.handleRect.get()) {
    glm::vec2 lo = handle->settings().anchorMin, hi = handle->settings().anchorMax;
    lo[a] = hi[a] = reversed() ? 1.0f - n : n;
    handle->setAnchors(lo, hi);
  }
}

void Slider::follow(const PointerEvent& event) {
  const UiRect& r = event.targetRect;
  float n = 0.0f;
  if (axis() == 0) {
    if (r.width <= 0) return;
    n = (event.position.x - r.x) / r.width;
  } else {
    if (r.height <= 0) return;
    n = (r.yMax() - event.position.y) / r.height;  // window y runs down, the slider up
  }
  n = std::clamp(n, 0.0f, 1.0f);
  setNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::pointerDown(const PointerEvent& event) {
  Selectable::pointerDown(event);
  if (holds(event.fingerId)) follow(event);
}

void Slider::pointerDrag(const PointerEvent& event) {
  Selectable::pointerDrag(event);
  // Checked on each drag, so a slider disabled under a held finger stops following it.
  if (holds(event.fingerId) && isInteractable()) follow(event);
}

void Slider::handles(HandleFields& fields) const {
  fields.optional("targetGraphic", settings_.targetGraphic)
      .optional("fillRect", settings_.fillRect)
      .optional("handleRect", settings_.handleRect);
}

void Slider::onCloned(const CloneMap& map) { onValueChanged.remap(map); }

}  // namespace sky
