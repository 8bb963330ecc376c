#pragma once
// A button: a click fires once when a finger that went down on it lifts over
// it, while it is active and interactable. Listeners are functions or a
// component's public methods: onClick.add(hud, &Hud::pause).
//
//   fly.add<Button>(Button::Settings{.interactable = false});

#include "platform/handle_fields.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sky {

class Button : public Selectable {
 public:
  struct Settings {
    bool interactable = true;
    Handle<Graphic> targetGraphic{};  // empty: the first graphic on the button's object
    glm::vec4 normalColour{1.0f};
    glm::vec4 pressedColour{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 1.0f;         // drawn size while pressed (0.9: a tenth smaller)
    Handle<Graphic> pressedGraphic{};  // drawn only while pressed (a bright ring); empty: none
  };

  UiEvent<> onClick;

  Button() = default;
  explicit Button(Settings settings);

  const Settings& settings() const { return settings_; }
  // A colour that is not a number, or a pressed scale outside 0.5..1.5, is
  // reported and replaced by the default.
  void setSettings(Settings settings);

  bool interactable() const override { return settings_.interactable; }
  void setInteractable(bool on) override { settings_.interactable = on; }

  // Clicks from code (a key standing in for the button); ignored when it is not interactable.
  void click();

  void pointerUp(const PointerEvent& event) override;

  void handles(HandleFields& fields) const override {
    fields.optional("targetGraphic", settings_.targetGraphic)
        .optional("pressedGraphic", settings_.pressedGraphic);
  }

 protected:
  Tints tints() const override { return tintsOf(settings_); }
  void onCloned(const CloneMap& map) override { onClick.remap(map); }

 private:
  Settings settings_;
};

}  // namespace sky
