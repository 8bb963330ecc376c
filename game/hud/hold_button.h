#pragma once
// A button that reports being held: onHold(true) when the first finger goes
// down on it, onHold(false) when the last one lifts (wherever it lifts), and
// false too when it is switched off while held, so a hidden fire button never
// stays down. A key can hold it as a finger does (hold(true) / hold(false)).
// It tints like any button; it never clicks.

#include "platform/fresh.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event.h"

class HoldButton : public sky::Button {
 public:
  using sky::Button::Button;

  sky::UiEvent<bool> onHold;

  bool held() const { return state_->fingers > 0 || state_->key; }
  // A key standing in for a finger; ignored while not interactable.
  void hold(bool down);

  void pointerDown(const sky::PointerEvent& event) override;
  void pointerUp(const sky::PointerEvent& event) override;

 protected:
  void onDisable() override;
  void onCloned(const sky::CloneMap& map) override {
    sky::Button::onCloned(map);
    onHold.remap(map);
  }

 private:
  void report(bool wasHeld);

  struct State {
    int fingers = 0;
    bool key = false;
  };
  sky::Fresh<State> state_;
};
