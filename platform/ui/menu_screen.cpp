#include "platform/ui/menu_screen.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace sky {

namespace {

// The open screens, in the order they opened. A screen leaves when it closes,
// and every destroyed one closes first, so none is left behind between scenes.
std::vector<MenuScreen*>& openScreens() {
  static std::vector<MenuScreen*> screens;
  return screens;
}

uint64_t backTakenFrame = 0;  // the frame a screen last took the back input in

void showPointer(Engine& engine, bool shown) {
  if (auto* input = engine.service<Input>()) input->setCursorVisible(shown);
}

}  // namespace

int MenuScreen::order() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const auto* canvas = o->get<Canvas>()) return canvas->settings().sortOrder;
  return 0;
}

bool MenuScreen::onTop() const {
  const std::vector<MenuScreen*>& open = openScreens();
  const auto at = std::find(open.begin(), open.end(), this);
  if (at == open.end()) return false;
  const int mine = order();
  return std::none_of(at + 1, open.end(), [&](const MenuScreen* s) { return s->order() >= mine; }) &&
         std::none_of(open.begin(), at, [&](const MenuScreen* s) { return s->order() > mine; });
}

bool MenuScreen::backTakenIn(uint64_t frame) { return frame != 0 && backTakenFrame == frame; }

int MenuScreen::openCount() { return static_cast<int>(openScreens().size()); }

void MenuScreen::onEnable() {
  openedIn_ = engine().time().frameCount;
  openScreens().push_back(this);
  showPointer(engine(), true);
}

void MenuScreen::onDisable() {
  std::erase(openScreens(), this);
  if (!openScreens().empty()) return;
  showPointer(engine(), false);
  backTakenFrame = 0;  // frames count again from 1 in the next engine's run
}

void MenuScreen::onUpdate() {
  const auto* input = engine().service<Input>();
  const uint64_t frame = engine().time().frameCount;
  if (!input || settings_.backInput.empty() || !settings_.back || frame == openedIn_ || backTakenIn(frame) ||
      !input->buttonDown(settings_.backInput) || !onTop())
    return;
  Button& back = *settings_.back;
  if (!back.isInteractable()) return;
  backTakenFrame = frame;
  back.click();
}

}  // namespace sky
