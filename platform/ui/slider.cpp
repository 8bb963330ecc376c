#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"

namespace sky {

Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      direction(other.direction),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      onValueChanged(other.onValueChanged),
      value_(other.value_) {}

float Slider::clampValue(float v) const {
  float lo = minValue, hi = maxValue;
  if (lo > hi) {
    if (!warnedRange_)
      log::warn("Slider '{}': minimum {} is above maximum {}, using them the other way round",
                gameObject().name, lo, hi);
    warnedRange_ = true;
    std::swap(lo, hi);
  }
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
  return v;
}

float Slider::normalizedValue() const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (hi - lo <= 0.0f) return 0.0f;
  return (value() - lo) / (hi - lo);
}

void Slider::setNormalizedValue(float n) {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  setValue(lo + (hi - lo) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::set(float v, bool notify) {
  const float before = value();
  value_ = clampValue(v);
  if (notify && value_ != before) onValueChanged.invoke(value_);
}

void Slider::placeParts() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin[a] = reversed() ? 1.0f - n : 0.0f;
    fill->anchorMax[a] = reversed() ? 1.0f : n;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin[a] = handle->anchorMax[a] = reversed() ? 1.0f - n : n;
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
  if (holds(event.fingerId) && isInteractable()) follow(event);
}

void Slider::onCloned(const CloneMap& map) {
  Selectable::onCloned(map);
  fillRect = map.remap(fillRect);
  handleRect = map.remap(handleRect);
  onValueChanged.remap(map);
}

}  // namespace sky
