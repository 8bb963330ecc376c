#pragma once
// The CONTROLS page of the settings: every binding's key and pad button (or
// stick), the look's sensitivity for the mouse, the pad and touch, the
// vertical invert, RESET TO DEFAULTS and BACK to the settings screen.
//
// Rebinding: tap a binding's button, then press the key (or the pad's button,
// or push the stick). If another binding of the same kind already uses it, the
// swap dialog asks first: YES gives the other binding the old one, NO keeps
// both as they were. Tapping the waiting button again gives up. Each change is
// saved at once and the Input takes the new bindings at once.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/input/input_map.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class ControlsSettings : public sky::Component {
 public:
  sky::InputMap defaults;                         // what RESET TO DEFAULTS brings back
  std::vector<sky::Handle<sky::Text>> bindTexts;  // by controlSlots(): what each button shows
  sky::Handle<sky::Slider> mouseSlider;
  sky::Handle<sky::Slider> padSlider;
  sky::Handle<sky::Slider> touchSlider;
  sky::Handle<sky::Text> mouseValue;  // "x1.0" beside each slider
  sky::Handle<sky::Text> padValue;
  sky::Handle<sky::Text> touchValue;
  sky::Handle<sky::Text> invertText;
  sky::Handle<sky::GameObject> swapDialogue;
  sky::Handle<sky::Text> swapText;
  sky::Handle<sky::GameObject> settingsScreen;  // where BACK goes
  // BACK, held while a slot waits for its key: the key the player presses then
  // (Escape too) is the new binding, not a way out of the page.
  sky::Handle<sky::Button> backButton;

  void SlotClicked(size_t slot);
  void LookSliderChanged();
  void InvertLookClicked();
  void ResetClicked();
  void SwapYesClicked();
  void SwapNoClicked();
  void BackButtonClicked();

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  struct State {
    size_t waiting = kNone;      // the slot waiting for its key
    size_t asking = kNone;       // the slot whose new input the swap dialog asks about
    std::string offered;         // that new input
    std::vector<bool> padHeld;   // the pad's buttons as they were a frame ago
    std::vector<float> padAxes;  // and its sticks
  };

  void refresh();
  void showSlot(size_t slot);
  void showLookValues();
  std::string pressed();  // what the player pressed for the waiting slot this frame, by name
  void offer(size_t slot, const std::string& value);
  void bind(size_t slot, const std::string& value);
  sky::InputMap inUse() const;
  void applyToInput();

  sky::Fresh<State> state_;
};
