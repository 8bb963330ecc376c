/*
 * Builds the graphics page as a column of setting rows over a BACK button, all driven by one
 * GraphicsSettings on the page's root. A table pairs each row's names with the member that holds
 * its value label and the method its button calls. settingRow turns an entry into objects and
 * wires both directions: clicks go to the page, and the page gets the label to write to. The value
 * labels start empty, so their text has to come from GraphicsSettings.
 */
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/menus/front_screens.h"
#include "content/menus/menu_screens.h"
#include "content/scenes/pointer_screen.h"
#include "menus/graphics_settings.h"
#include "state/menu_names.h"

namespace {

namespace names = menu_names;
using ui_parts::element;
using ui_parts::label;

constexpr glm::vec2 kValueButton{300, 56};
// Five rows land at 170, 98, 26, -46 and -118. A step of 72 leaves 16 between buttons 56 tall.
constexpr float kFirstRow = 170;  // from the panel's middle, up
constexpr float kRowStep = 72;

// Pointers to members let one function build every row; a new setting needs a label handle and a
// click method in GraphicsSettings plus an entry in the table.
struct Row {
  const char* caption;
  const char* button;
  const char* value;
  sky::Handle<sky::Text> GraphicsSettings::*text;
  void (GraphicsSettings::*clicked)();
};

// A setting's row: its caption on the left, a button showing its value on the right.
void settingRow(sky::Scene& scene, sky::GameObject& panel, GraphicsSettings& page, const Row& row, float y) {
  label(element(scene, row.caption, panel, {0.5f, 0.5f}, {-150, y}, {280, 50}), row.caption,
        ui_parts::kBodySize, sky::TextAlignment::MiddleLeft)
      .setColour(ui_parts::kTextDim);
  sky::Button& button = ui_parts::textButton(scene, row.button, panel, {0.5f, 0.5f}, {150, y}, kValueButton,
                                             "", ui_parts::kAccent, ui_parts::ButtonKind::Secondary);
  button.onClick.add(page, row.clicked);
  // This relies on textButton naming its label "Caption". The lookup must come before the rename
  // below, which gives each value label a name of its own.
  sky::GameObject* caption = button.gameObject().findChild("Caption");
  caption->name = row.value;
  // Stores the label in the member this row names: for the QUALITY row this is page.qualityValue.
  page.*row.text = caption->get<sky::Text>();
}

}  // namespace

sky::GameObject& buildGraphicsPage(sky::Scene& scene, sky::GameObject& settingsScreen) {
  sky::GameObject& root = menuRoot(scene, names::kGraphicsPage, menu_layers::kDialog);
  sky::GameObject& panel =
      hud_style::dialog(scene, scene.create("Shade", &root), {680, 600}, "GRAPHICS", ui_parts::kAccent);
  auto& page = root.add<GraphicsSettings>();
  // The page keeps a pointer to the settings screen, so that object has to outlive it.
  page.settingsDialogue = &settingsScreen;
  const Row rows[] = {
      {"QUALITY", names::kGraphicsQualityButton, names::kGraphicsQualityValue,
       &GraphicsSettings::qualityValue, &GraphicsSettings::QualityClicked},
      {"DISPLAY", names::kGraphicsDisplayButton, names::kGraphicsDisplayValue,
       &GraphicsSettings::displayValue, &GraphicsSettings::DisplayClicked},
      {"WINDOW SIZE", names::kGraphicsWindowSizeButton, names::kGraphicsWindowSizeValue,
       &GraphicsSettings::windowSizeValue, &GraphicsSettings::WindowSizeClicked},
      {"FRAME RATE CAP", names::kGraphicsFrameCapButton, names::kGraphicsFrameCapValue,
       &GraphicsSettings::frameCapValue, &GraphicsSettings::FrameCapClicked},
      {"VSYNC", names::kGraphicsVsyncButton, names::kGraphicsVsyncValue, &GraphicsSettings::vsyncValue,
       &GraphicsSettings::VsyncClicked},
  };
  float y = kFirstRow;
  for (const Row& row : rows) {
    settingRow(scene, panel, page, row, y);
    y -= kRowStep;
  }
  sky::Button& back = hud_style::dialogButton(scene, names::kGraphicsBackButton, panel, {0, 60}, {220, 64},
                                              "BACK", ui_parts::kQuiet);
  back.onClick.add(page, &GraphicsSettings::BackButtonClicked);
  // BACK is also handed to the pointer screen, so it must be built first.
  pointerScreen(root, &back);
  return root;
}
