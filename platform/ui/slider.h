#pragma once
// A slider: a value between minValue and maxValue (rounded to whole numbers
// when asked), set by a finger pressed on it and dragged along its rectangle.
// Each layout stretches the fill rectangle up to the value and moves the handle
// there (both are usually children of the slider, anchored along the
// direction). onValueChanged hears every change of the value. The value is the
// slider's own: a copy starts at its minimum.

#include <cstdint>

#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sky {

class Slider : public Selectable {
 public:
  enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  struct Settings {
    bool interactable = true;
    Handle<Graphic> targetGraphic{};  // empty: the first graphic on the slider's object
    glm::vec4 normalColour{1.0f};
    glm::vec4 pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect{};
    Handle<RectTransform> handleRect{};
  };

  UiEvent<float> onValueChanged;

  Slider() = default;
  explicit Slider(Settings settings);

  const Settings& settings() const { return settings_; }
  // The value is kept within the new range (without telling the listeners). A
  // bound or colour that is not a number is reported and replaced by the
  // default; a minimum above the maximum is reported and the two swapped.
  void setSettings(Settings settings);

  bool interactable() const override { return settings_.interactable; }
  void setInteractable(bool on) override { settings_.interactable = on; }

  // Within the range, rounded for whole numbers.
  float value() const { return clampValue(state_->value); }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void pointerDown(const PointerEvent& event) override;
  void pointerDrag(const PointerEvent& event) override;

  void handles(HandleFields& fields) const override;

 protected:
  friend class Canvas;
  Tints tints() const override { return tintsOf(settings_); }
  // Places the fill and handle for the current value (before they are laid out).
  void placeParts();
  void onCloned(const CloneMap& map) override;

 private:
  struct State {
    float value = 0.0f;
  };

  float clampValue(float v) const;
  void set(float v, bool notify);
  void follow(const PointerEvent& event);
  bool reversed() const {
    return settings_.direction == Direction::RightToLeft || settings_.direction == Direction::TopToBottom;
  }
  int axis() const {
    return settings_.direction == Direction::LeftToRight || settings_.direction == Direction::RightToLeft ? 0
                                                                                                          : 1;
  }

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
