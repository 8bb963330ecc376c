/*
 * Lets the player rebind controls and tune the look. SlotClicked sets waiting, onUpdate polls for
 * a fresh press, and offer either binds it or opens the swap question, which sets asking; Yes or
 * No clears that again. Waiting and asking hold a slot number or kNone and are not both set at
 * once. A change is saved to the prefs, applied to the Input and only then shown, because the
 * captions are read back from the Input's map.
 */
#include "menus/controls_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "audio/sound_manager.h"
#include "menus/saved_controls.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/setup_check.h"

namespace {

// How far a stick is pushed before it counts as chosen.
constexpr float kStickChosen = 0.6f;
constexpr int kStickAxes = 4;  // left x, left y, right x, right y: the triggers are no sticks

// Does no range check, so kNone has to be ruled out before the call.
const ControlSlot& slotAt(size_t slot) { return controlSlots()[slot]; }

const char* waitingCaption(SlotPlace place) {
  switch (place) {
    case SlotPlace::PadButton: return "PRESS A BUTTON";
    case SlotPlace::PadStick: return "PUSH A STICK";
    default: return "PRESS A KEY";
  }
}

}  // namespace

void ControlsSettings::handles(sky::HandleFields& fields) const {
  fields.required("bindTexts", bindTexts)
      .required("mouseSlider", mouseSlider)
      .required("padSlider", padSlider)
      .required("touchSlider", touchSlider)
      .optional("mouseValue", mouseValue)
      .optional("padValue", padValue)
      .optional("touchValue", touchValue)
      .required("invertText", invertText)
      .required("swapDialogue", swapDialogue, sky::kSceneWide)
      .optional("swapText", swapText, sky::kSceneWide)
      .required("settingsScreen", settingsScreen, sky::kSceneWide)
      .optional("backButton", backButton);
}

void ControlsSettings::checkSetup(sky::SetupCheck& check) const {
  if (bindTexts.size() != controlSlots().size()) check.fail("bindTexts", "needs one text for every binding");
}

void ControlsSettings::onEnable() {
  State& s = *state_;
  s.waiting = s.asking = kNone;
  s.padHeld.assign(sky::kPadButtonCount, true);  // a button held as the page opens is not a choice
  // Axes start as pushed for the same reason: a stick already leaning must first come back below
  // kStickChosen.
  s.padAxes.assign(kStickAxes, 1.0f);
  sky::setActive(swapDialogue, false);
  refresh();
}

void ControlsSettings::refresh() {
  for (size_t slot = 0; slot < controlSlots().size(); ++slot) showSlot(slot);
  const LookSettings look = readLook(engine().prefs());
  // Set without notifying, so filling in the page is not taken for the player moving a slider.
  if (mouseSlider) mouseSlider->setValueWithoutNotify(look.mouse);
  if (padSlider) padSlider->setValueWithoutNotify(look.pad);
  if (touchSlider) touchSlider->setValueWithoutNotify(look.touch);
  showLookValues();
  if (invertText) invertText->setText(look.invert ? "INVERT LOOK: ON" : "INVERT LOOK: OFF");
}

void ControlsSettings::showSlot(size_t slot) {
  // A slot without a text is skipped, so a short list costs a caption and not the binding.
  if (slot >= bindTexts.size() || !bindTexts[slot]) return;
  const ControlSlot& which = slotAt(slot);
  bindTexts[slot]->setText(state_->waiting == slot ? waitingCaption(which.place)
                                                   : shownName(boundTo(inUse(), which)));
}

void ControlsSettings::showLookValues() {
  const auto show = [](const sky::Handle<sky::Slider>& slider, const sky::Handle<sky::Text>& text) {
    // One decimal is shown: 1.5 reads "x1.5" and 2 reads "x2.0".
    if (slider && text) text->setText(fmt::format("x{:.1f}", slider->value()));
  };
  show(mouseSlider, mouseValue);
  show(padSlider, padValue);
  show(touchSlider, touchValue);
}

void ControlsSettings::SlotClicked(size_t slot) {
  State& s = *state_;
  // While the swap question is open, taps on the slots are ignored, so the slot in question cannot
  // change under it.
  if (slot >= controlSlots().size() || s.asking != kNone) return;
  SoundManager::click();
  const size_t before = s.waiting;
  s.waiting = before == slot ? kNone : slot;  // the waiting button again gives up
  if (backButton) backButton->setInteractable(s.waiting == kNone);
  // Tapping another slot moves the wait there, so both captions are redrawn: the old one returns
  // to its binding's name.
  if (before != kNone) showSlot(before);
  showSlot(slot);
}

void ControlsSettings::onUpdate() {
  State& s = *state_;
  // As things stood before this frame's press: a key taken now keeps BACK held this frame.
  if (backButton) backButton->setInteractable(s.waiting == kNone && s.asking == kNone);
  // Called even when no slot waits, because it also records which pad buttons and sticks are held.
  // Called after the return below, it would take a button held since earlier for a new press.
  const std::string value = pressed();
  if (s.waiting == kNone || s.asking != kNone || value.empty()) return;
  const size_t slot = s.waiting;
  // Cleared before offer, whose redraws would otherwise still show the waiting caption.
  s.waiting = kNone;
  offer(slot, value);
}

std::string ControlsSettings::pressed() {
  State& s = *state_;
  const sky::Input* input = engine().service<sky::Input>();
  if (!input) return {};
  // With no slot waiting the place falls back to Key; onUpdate then drops whatever is found.
  const SlotPlace place = s.waiting == kNone ? SlotPlace::Key : slotAt(s.waiting).place;
  std::string chosen;
  // The pads are watched every frame, so a button already held when the wait begins is no choice.
  for (size_t b = 0; b < s.padHeld.size(); ++b) {
    const auto button = static_cast<sky::PadButton>(b);
    const bool held = input->padButton(button);
    // Only the change from up to down counts. If two buttons go down in one frame, the later in
    // the order wins.
    if (held && !s.padHeld[b] && place == SlotPlace::PadButton) chosen = sky::padButtonName(button);
    s.padHeld[b] = held;
  }
  for (size_t a = 0; a < s.padAxes.size(); ++a) {
    const auto axis = static_cast<sky::PadAxis>(a);
    // Direction does not matter: -0.7 counts as pushed and 0.5 does not. Reducing the axis to 0 or
    // 1 makes a stick held over count once, on the frame it crosses the threshold.
    const float pushed = std::fabs(input->padAxis(axis)) >= kStickChosen ? 1.0f : 0.0f;
    if (pushed > s.padAxes[a] && place == SlotPlace::PadStick) chosen = stickName(axis);
    s.padAxes[a] = pushed;
  }
  if (place != SlotPlace::PadButton && place != SlotPlace::PadStick)
    for (size_t k = 1; k < sky::kKeyCount; ++k)
      if (input->keyDown(static_cast<sky::Key>(k))) chosen = sky::keyName(static_cast<sky::Key>(k));
  return chosen;
}

void ControlsSettings::offer(size_t slot, const std::string& value) {
  State& s = *state_;
  const sky::InputMap bindings = inUse();
  const ControlSlot* holder = slotHolding(bindings, slotAt(slot), value);
  // No other slot holds the value, so there is nothing to ask.
  if (!holder) {
    bind(slot, value);
    return;
  }
  // From here until Yes or No, asking keeps onUpdate from taking further presses, and offered
  // keeps the value for Yes.
  s.asking = slot;
  s.offered = value;
  showSlot(slot);
  if (swapText)
    swapText->setText(fmt::format("{} is used by {}.\nSwap them, so that {} takes {}?", shownName(value),
                                  holder->caption, holder->caption,
                                  shownName(boundTo(bindings, slotAt(slot)))));
  sky::setActive(swapDialogue, true);
}

void ControlsSettings::bind(size_t slot, const std::string& value) {
  sky::Prefs& prefs = engine().prefs();
  // Taken before either save, so the holder receives this slot's old value. If this slot has F and
  // another has G, choosing G saves F for the other and then G here.
  const sky::InputMap bindings = inUse();
  if (const ControlSlot* holder = slotHolding(bindings, slotAt(slot), value))
    saveBinding(prefs, *holder, boundTo(bindings, slotAt(slot)));
  saveBinding(prefs, slotAt(slot), value);
  // Must come before refresh, which takes the names from the Input's map and would otherwise show
  // the old ones.
  applyToInput();
  refresh();
}

void ControlsSettings::SwapYesClicked() {
  State& s = *state_;
  if (s.asking == kNone) return;
  SoundManager::click();
  // Clearing asking as it is read makes a second tap stop at the check above.
  const size_t slot = std::exchange(s.asking, kNone);
  sky::setActive(swapDialogue, false);
  bind(slot, s.offered);
}

void ControlsSettings::SwapNoClicked() {
  State& s = *state_;
  if (s.asking == kNone) return;
  SoundManager::click();
  const size_t slot = std::exchange(s.asking, kNone);
  sky::setActive(swapDialogue, false);
  // Nothing was saved, so the slot keeps its earlier binding.
  showSlot(slot);
}

void ControlsSettings::LookSliderChanged() {
  // Starts from the saved settings, so invert is kept, as is the value of a slider that is not
  // set.
  LookSettings look = readLook(engine().prefs());
  if (mouseSlider) look.mouse = mouseSlider->value();
  if (padSlider) look.pad = padSlider->value();
  if (touchSlider) look.touch = touchSlider->value();
  saveLook(engine().prefs(), look);
  applyToInput();
  showLookValues();
}

void ControlsSettings::InvertLookClicked() {
  SoundManager::click();
  LookSettings look = readLook(engine().prefs());
  look.invert = !look.invert;
  saveLook(engine().prefs(), look);
  applyToInput();
  refresh();
}

void ControlsSettings::ResetClicked() {
  SoundManager::click();
  // Ends a pending wait, so refresh shows this slot's name and the next key press is not taken as
  // a binding.
  state_->waiting = kNone;
  saveDefaults(engine().prefs(), defaults);
  applyToInput();
  refresh();
}

void ControlsSettings::BackButtonClicked() {
  SoundManager::click();
  sky::setActive(settingsScreen, true);
  gameObject().setActive(false);
}

// The Input holds the bindings in use from the start of the run on; reading the
// save again would repeat its warnings about damaged values.
sky::InputMap ControlsSettings::inUse() const {
  const sky::Input* input = engine().service<sky::Input>();
  // Without an Input service the bindings come from the prefs and the defaults.
  return input ? input->map() : controlsInUse(engine().prefs(), defaults);
}

void ControlsSettings::applyToInput() {
  // Rebuilds the whole map from the prefs, so it has to follow the save. Without an Input there is
  // nothing to update, as inUse then reads the prefs itself.
  if (sky::Input* input = engine().service<sky::Input>())
    input->setMap(controlsInUse(engine().prefs(), defaults));
}
