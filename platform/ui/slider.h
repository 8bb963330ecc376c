#pragma once
// A slider: a value between minValue and maxValue (rounded to whole numbers
// when asked), set by a finger pressed on it and dragged along its rectangle.
// Each layout stretches the fill rectangle up to the value and moves the handle
// there (both are usually children of the slider, anchored along the
// direction). onValueChanged hears every change of the value.

#include <cstdint>

#include "platform/handle.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sky {

class Slider : public Selectable {
 public:
  enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  Slider() = default;
  Slider(const Slider& other);

  // Within the range, rounded for whole numbers.
  float value() const { return clampValue(value_); }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void pointerDown(const PointerEvent& event) override;
  void pointerDrag(const PointerEvent& event) override;

 protected:
  friend class Canvas;
  // Places the fill and handle for the current value (before they are laid out).
  void placeParts();
  void onCloned(const CloneMap& map) override;

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void follow(const PointerEvent& event);
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }

  float value_ = 0.0f;
  mutable bool warnedRange_ = false;
};

}  // namespace sky
