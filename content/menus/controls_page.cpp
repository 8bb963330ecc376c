/*
 * Lays out the controls page and wires it to one ControlsSettings component on its root. The
 * builders create the widgets, store handles to those the page must reach later (binding captions,
 * sliders, values, the swap question) and send clicks and slider changes to the page's methods.
 * The component is therefore added before the rows are built, and its list of binding captions is
 * sized before slotButton writes into it. Captions that depend on the player's settings are left
 * empty here. Offsets are taken from the panel's centre, apart from the buttons made by
 * dialogButton.
 */
#include "content/menus/controls_page.h"

#include <string>
#include <string_view>

#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/menus/front_screens.h"
#include "content/menus/menu_screens.h"
#include "content/scenes/input_bindings.h"
#include "content/scenes/pointer_screen.h"
#include "menus/bind_slot_button.h"
#include "menus/controls_settings.h"
#include "menus/saved_controls.h"
#include "state/controls_keys.h"
#include "state/controls_names.h"

namespace {

namespace names = controls_names;
using ui_parts::element;
using ui_parts::label;

// One line of the bindings: what it does, its key, its pad button or stick ("" for none).
struct Row {
  const char* caption;
  // Slot ids, which findSlot must know. An empty one leaves its column blank in that row.
  std::string_view key, pad;
};
constexpr Row kRows[] = {
    {"MOVE FORWARD", "Vertical.key+", "Vertical.pad"},
    {"MOVE BACK", "Vertical.key-", ""},
    {"MOVE LEFT", "Horizontal.key-", "Horizontal.pad"},
    {"MOVE RIGHT", "Horizontal.key+", ""},
    {"LOOK UP / DOWN", "", "Vertical_Touch.pad"},
    {"LOOK LEFT / RIGHT", "", "Horizontal_Touch.pad"},
    {"JUMP", "Jump.key", "Jump.pad"},
    {"FLY", "Fly.key", "Fly.pad"},
    {"FIRE", "Fire.key", "Fire.pad"},
    {"ROCKET", "Rocket.key", "Rocket.pad"},
    {"SHIELD", "Shield.key", "Shield.pad"},
    {"PICK UP", "PickUp.key", "PickUp.pad"},
    {"PAUSE", "Pause.key", "Pause.pad"},
    {"CONFIRM", "Confirm.key", "Confirm.pad"},
    {"BACK", "Back.key", "Back.pad"},
};

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The fifteen rows run from 214 down to -220, since 14 steps of 31 make 434. The step must stay
// above the buttons' height of 27 or neighbouring rows would overlap.
constexpr float kTopRow = 214, kRowStep = 31;
// The key and pad columns lie 180 apart and their buttons are 170 wide, which leaves a gap of 10.
constexpr float kCaptionX = -400, kKeyX = -170, kPadX = 10;
constexpr glm::vec2 kKeyButton{170, 27}, kPadButton{170, 27};
constexpr float kLookX = 360;

// The button of one slot, its caption showing what is bound.
void slotButton(sky::Scene& scene, sky::GameObject& panel, ControlsSettings& page, std::string_view id,
                float x, float y, glm::vec2 size, glm::vec4 colour) {
  const ControlSlot* slot = findSlot(id);
  // Kept in a local string so that the pointer passed on below stays valid during the call.
  const std::string name = names::bindButton(id);
  sky::Button& button = ui_parts::textButton(scene, name.c_str(), panel, kCentre, {x, y}, size, "", colour,
                                             ui_parts::ButtonKind::Secondary);
  auto& tap = button.gameObject().add<BindSlotButton>();
  tap.page = &page;
  // The slot's place in the table, found from its address: the third slot gives 2. This needs
  // findSlot to return a pointer into controlSlots() itself, not to a copy. The button and its
  // entry in bindTexts share this number, which is how a tap and the caption to change are
  // matched.
  tap.slot = static_cast<size_t>(slot - controlSlots().data());
  button.onClick.add(tap, &BindSlotButton::Clicked);
  // The button was made with an empty caption; the page keeps this handle to write the binding
  // into it.
  page.bindTexts[tap.slot] = button.gameObject().findChild("Caption")->get<sky::Text>();
}

void bindings(sky::Scene& scene, sky::GameObject& panel, ControlsSettings& page) {
  // One step above the first row, at 245.
  const float headY = kTopRow + kRowStep;
  for (const auto& [x, heading] : {std::pair{kKeyX, "KEYBOARD"}, std::pair{kPadX, "PAD"}})
    label(element(scene, heading, panel, kCentre, {x, headY}, {170, 28}), heading, ui_parts::kCaptionSize,
          sky::TextAlignment::MiddleCentre)
        .setColour(ui_parts::kTextDim);
  float y = kTopRow;
  for (const Row& row : kRows) {
    label(element(scene, row.caption, panel, kCentre, {kCaptionX, y}, {240, 28}), row.caption,
          ui_parts::kCaptionSize + 2, sky::TextAlignment::MiddleLeft);
    // The two columns are filled independently: MOVE BACK gets a key button and no pad button, and
    // the look rows get a pad button and no key button.
    if (!row.key.empty()) slotButton(scene, panel, page, row.key, kKeyX, y, kKeyButton, ui_parts::kAccent);
    if (!row.pad.empty()) slotButton(scene, panel, page, row.pad, kPadX, y, kPadButton, ui_parts::kGood);
    // Taken for every row, whether or not it has both buttons, so that the columns stay level with
    // their captions.
    y -= kRowStep;
  }
}

// A look sensitivity: its caption, the slider and the scale beside it.
sky::Slider& lookRow(sky::Scene& scene, sky::GameObject& panel, const char* caption, const char* sliderName,
                     float y, sky::Handle<sky::Text>& value) {
  label(element(scene, caption, panel, kCentre, {kLookX - 165, y}, {110, 40}), caption, ui_parts::kBodySize,
        sky::TextAlignment::MiddleLeft)
      .setColour(ui_parts::kTextDim);
  sky::Slider& slider =
      ui_parts::slider(scene, sliderName, panel, kCentre, {kLookX + 5, y}, {210, 20}, ui_parts::kAccent);
  // Changes the two limits and keeps the rest of the slider's settings as ui_parts made them.
  sky::Slider::Settings range = slider.settings();
  range.minValue = controls_keys::kLookLowest;
  range.maxValue = controls_keys::kLookHighest;
  slider.setSettings(range);
  const std::string valueName = std::string(sliderName) + "Value";
  value = &label(element(scene, valueName.c_str(), panel, kCentre, {kLookX + 160, y}, {70, 40}), "",
                 ui_parts::kBodySize, sky::TextAlignment::MiddleRight);
  return slider;
}

void look(sky::Scene& scene, sky::GameObject& panel, ControlsSettings& page) {
  label(element(scene, "LookHeading", panel, kCentre, {kLookX, kTopRow + kRowStep}, {400, 28}),
        "LOOK SENSITIVITY", ui_parts::kCaptionSize, sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
  // The three rows stand 60 apart, at 190, 130 and 70, above the invert and reset buttons.
  page.mouseSlider = &lookRow(scene, panel, "MOUSE", names::kMouseLookSlider, 190, page.mouseValue);
  page.padSlider = &lookRow(scene, panel, "PAD", names::kPadLookSlider, 130, page.padValue);
  page.touchSlider = &lookRow(scene, panel, "TOUCH", names::kTouchLookSlider, 70, page.touchValue);
  // Sliders share one handler on the page. It is added after lookRow has set their range, so
  // setting the limits cannot call the page while it is still being built.
  for (const sky::Handle<sky::Slider>& s : {page.mouseSlider, page.padSlider, page.touchSlider})
    s->onValueChanged.add(page, &ControlsSettings::LookSliderChanged);
  sky::Button& invert = ui_parts::textButton(scene, names::kInvertLookButton, panel, kCentre, {kLookX, -10},
                                             {380, 54}, "", ui_parts::kSecondary);
  invert.onClick.add(page, &ControlsSettings::InvertLookClicked);
  // This caption changes with the setting, so the page keeps a handle to it. The reset button's
  // text is fixed and needs none.
  page.invertText = invert.gameObject().findChild("Caption")->get<sky::Text>();
  ui_parts::textButton(scene, names::kResetControlsButton, panel, kCentre, {kLookX, -90}, {380, 54},
                       "RESET TO DEFAULTS", ui_parts::kGold)
      .onClick.add(page, &ControlsSettings::ResetClicked);
  label(element(scene, "Hint", panel, kCentre, {kLookX, -170}, {400, 60}),
        "Tap a binding, then press the key, the pad's button or push a stick.", ui_parts::kCaptionSize,
        sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
}

// The question before a key in use changes hands.
sky::GameObject& swapDialogue(sky::Scene& scene, sky::GameObject& root, ControlsSettings& page) {
  sky::GameObject& shade = scene.create(names::kSwapDialogue, &root);
  // Switched off before its contents are made, so the question is hidden when the page is built.
  shade.setActive(false);
  sky::GameObject& panel = hud_style::dialog(scene, shade, {620, 300}, "KEY IN USE", ui_parts::kGold);
  // Empty until there is a clash to describe; the page keeps the handle so that it can write the
  // question.
  page.swapText = &label(element(scene, names::kSwapText, panel, kCentre, {0, 30}, {560, 90}), "",
                         ui_parts::kBodySize, sky::TextAlignment::MiddleCentre);
  hud_style::dialogButton(scene, names::kSwapYesButton, panel, {-120, 60}, {200, 64}, "SWAP",
                          ui_parts::kPrimary)
      .onClick.add(page, &ControlsSettings::SwapYesClicked);
  sky::Button& no = hud_style::dialogButton(scene, names::kSwapNoButton, panel, {120, 60}, {200, 64}, "NO",
                                            ui_parts::kQuiet);
  no.onClick.add(page, &ControlsSettings::SwapNoClicked);
  pointerScreen(shade, &no);
  return shade;
}

}  // namespace

sky::GameObject& buildControlsPage(sky::Scene& scene, sky::GameObject& settingsScreen) {
  // The page has a root of its own on the dialogue layer. The settings screen is not its parent;
  // the component just keeps a handle to it.
  sky::GameObject& root = menuRoot(scene, names::kControlsPage, menu_layers::kDialog);
  sky::GameObject& panel =
      hud_style::dialog(scene, scene.create("Shade", &root), {1180, 680}, "CONTROLS", ui_parts::kAccent);
  auto& page = root.add<ControlsSettings>();
  // The game's own bindings, given to the page as its defaults.
  page.defaults = gameInputBindings();
  page.settingsScreen = &settingsScreen;
  // One entry for each slot, including slots without a button here, because slotButton writes at
  // the slot's index. Moved below bindings(), it would leave those writes outside the list.
  page.bindTexts.resize(controlSlots().size());
  bindings(scene, panel, page);
  look(scene, panel, page);
  // Hung from the root beside the page's own shade, not inside the panel, so that switching the
  // question on or off leaves the panel as it is.
  page.swapDialogue = &swapDialogue(scene, root, page);
  sky::Button& back = hud_style::dialogButton(scene, names::kControlsBackButton, panel, {0, 44}, {220, 60},
                                              "BACK", ui_parts::kQuiet);
  back.onClick.add(page, &ControlsSettings::BackButtonClicked);
  page.backButton = &back;
  pointerScreen(root, &back);
  return root;
}
