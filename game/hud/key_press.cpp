#include "hud/key_press.h"

#include "hud/hold_button.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input.h"

void KeyPress::onUpdate() {
  const auto* input = engine().service<sky::Input>();
  if (!input || binding.empty()) return;
  if (auto* hold = gameObject().get<HoldButton>()) {
    if (input->buttonDown(binding)) hold->hold(true);
    // Whenever the key reads up, not only on its lift: an advert over the screen hides the
    // lift, and the button must not stay down behind it.
    if (!input->button(binding)) hold->hold(false);
  } else if (auto* button = gameObject().get<sky::Button>()) {
    if (input->buttonDown(binding)) button->click();
    button->holdByKey(input->button(binding) && button->isInteractable());  // looks pressed while held
  }
}
