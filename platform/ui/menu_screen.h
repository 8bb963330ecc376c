#pragma once
// A screen or dialog the player works with the pointer, on the object that
// switches it on and off. While any is open the mouse pointer shows; when the
// last one closes the pointer hides (the player is flying).
//
// The back input (a named button: the back key, a pad's back buttons) presses
// the `back` button of the open screen on top, as a tap on it would: the one
// whose canvas draws highest, the latest opened among equals. One press backs
// out one step: it is taken by one screen only, and a screen that opened in the
// frame of the press does not take it too. A screen without a back button (the
// top of the menus) takes nothing; its owner can ask onTop() and
// backTakenThisFrame() to act on the press itself.
//
//   dialog.add<MenuScreen>({.backInput = input_names::kBack, .back = &noButton});

#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/button.h"

namespace sky {

class MenuScreen : public Component {
 public:
  struct Settings {
    std::string backInput;  // empty: the back input does nothing here
    Handle<Button> back{};  // empty: nothing to press
  };

  MenuScreen() = default;
  explicit MenuScreen(Settings settings) : settings_(std::move(settings)) {}

  const Settings& settings() const { return settings_; }

  // Open and on top of every other open screen.
  bool onTop() const;
  // Whether a screen pressed its back button for the back input in frame `frame`.
  static bool backTakenIn(uint64_t frame);
  // Screens open now.
  static int openCount();

  void handles(HandleFields& fields) const override { fields.optional("back", settings_.back); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  int order() const;  // the sort order of the canvas it is drawn on

  Settings settings_;
  uint64_t openedIn_ = 0;  // the frame it opened in
};

}  // namespace sky
