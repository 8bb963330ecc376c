#pragma once
// Makes `root` a screen the player works with the pointer: the mouse pointer
// shows while it is open, and the back key (Escape, a pad's B or Back) presses
// `back` once it is the screen on top, as a tap on BACK or NO would.

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/menu_screen.h"
#include "state/input_names.h"

inline sky::MenuScreen& pointerScreen(sky::GameObject& root, sky::Button* back = nullptr) {
  return root.add<sky::MenuScreen>(sky::MenuScreen::Settings{.backInput = input_names::kBack, .back = back});
}
