/*
 * Builds the settings, rate-us and about dialogs, each as a root object of its own that starts
 * switched off. The three builders follow one path: menuRoot makes the root with its canvas, a
 * Shade child holds the dialog panel, the handler component goes on the root, and the buttons are
 * then bound to that handler. The handler has to be added before the bindings, which refer to it.
 * Each builder returns its root, still off, for the caller to keep and switch on.
 */
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/menus/controls_page.h"
#include "content/menus/front_screens.h"
#include "content/menus/menu_screens.h"
#include "content/scenes/pointer_screen.h"
#include "menus/about_us_handler.h"
#include "menus/rate_us_handler.h"
#include "menus/settings.h"
#include "menus/volume_readout.h"
#include "state/controls_names.h"
#include "state/menu_names.h"

namespace {

namespace names = menu_names;
using ui_parts::element;
using ui_parts::kAccent;
using ui_parts::kGold;
using ui_parts::kPrimary;
using ui_parts::kQuiet;
using ui_parts::kSecondary;
using ui_parts::label;

// For buttons set in pairs at -160 and 160: at 300 wide they leave a gap of 20 in the middle.
constexpr glm::vec2 kWideButton{300, 64};
// Each colour serves both the slider and the number beside it, so a row reads as one.
constexpr glm::vec4 kMusicColour = kAccent;
constexpr glm::vec4 kSoundColour = ui_parts::kGood;

// The social pages' own colours, a little toned to sit in the game's palette.
constexpr glm::vec4 kFacebookBlue{0.23f, 0.35f, 0.6f, 1};
constexpr glm::vec4 kYouTubeRed{0.8f, 0.13f, 0.13f, 1};
constexpr glm::vec4 kGooglePlusRed{0.83f, 0.28f, 0.22f, 1};
constexpr glm::vec4 kTwitterBlue{0.16f, 0.6f, 0.9f, 1};

// A volume row: its caption on the left, the slider, and the value on the right.
sky::Slider& volumeRow(sky::Scene& scene, sky::GameObject& panel, const char* caption, const char* sliderName,
                       const char* valueName, float y, glm::vec4 colour) {
  // Measured from the panel's middle, the caption spans -295 to -165, the slider -120 to 180 and
  // the value 200 to 290, all inside the settings panel's half width of 340.
  label(element(scene, caption, panel, {0.5f, 0.5f}, {-230, y}, {130, 50}), caption, ui_parts::kBodySize,
        sky::TextAlignment::MiddleLeft)
      .setColour(ui_parts::kTextDim);
  sky::Slider& slider = ui_parts::slider(scene, sliderName, panel, {0.5f, 0.5f}, {30, y}, {300, 22}, colour);
  // Starts empty, as this function never writes a number into it; the VolumeReadout added below
  // holds both the slider and this text.
  sky::Text& value = label(element(scene, valueName, panel, {0.5f, 0.5f}, {245, y}, {90, 50}), "",
                           ui_parts::kBodySize, sky::TextAlignment::MiddleRight);
  value.setColour(colour);
  auto& readout = slider.gameObject().add<VolumeReadout>();
  readout.slider = &slider;
  readout.text = &value;
  return slider;
}

}  // namespace

// Switches the root off before adding the canvas, so everything the builders put on it afterwards
// joins an inactive object and nothing shows while the dialog is half built. The root has no
// parent, so it is switched on and off independently of the other menus.
sky::GameObject& menuRoot(sky::Scene& scene, const char* name, int sortOrder) {
  sky::GameObject& root = scene.create(name);
  root.setActive(false);
  addMenuCanvas(root, sortOrder);
  return root;
}

// The handler gets its slider and page pointers as the parts are made. The three button rows lie
// at 60, 150 and 240, which with buttons 64 tall leaves 26 between rows.
sky::GameObject& buildSettingsScreen(sky::Scene& scene) {
  sky::GameObject& root = menuRoot(scene, names::kSettingsDialogue, menu_layers::kDialog);
  sky::GameObject& panel =
      hud_style::dialog(scene, scene.create("Shade", &root), {680, 600}, "SETTINGS", kAccent);
  auto& screen = root.add<settings>();
  screen.musicSlider =
      &volumeRow(scene, panel, "MUSIC", names::kMusicSlider, names::kMusicValue, 110, kMusicColour);
  screen.soundSlider =
      &volumeRow(scene, panel, "SOUND", names::kSoundSlider, names::kSoundValue, 30, kSoundColour);
  // Bound only after both slider pointers are set, so a change that reaches the handler finds the
  // two of them in place.
  screen.musicSlider->onValueChanged.add(screen, &settings::MusicSliderValueChanged);
  screen.soundSlider->onValueChanged.add(screen, &settings::SoundSliderValueChanged);
  // Goes to the settings handler's own RateUsClicked, not to the method of the same name on
  // RateUsHandler, which belongs to the rate-us dialog.
  hud_style::dialogButton(scene, names::kSettingsRateButton, panel, {-160, 150}, kWideButton, "RATE US",
                          kGold)
      .onClick.add(screen, &settings::RateUsClicked);
  hud_style::dialogButton(scene, names::kSettingsPrivacyButton, panel, {160, 150}, kWideButton,
                          "PRIVACY POLICY", kSecondary)
      .onClick.add(screen, &settings::PrivacyPolicyClicked);
  sky::Button& back =
      hud_style::dialogButton(scene, names::kSettingsBackButton, panel, {0, 60}, {220, 64}, "BACK", kQuiet);
  back.onClick.add(screen, &settings::BackButtonClicked);
  pointerScreen(root, &back);
  hud_style::dialogButton(scene, names::kSettingsGraphicsButton, panel, {160, 240}, kWideButton, "GRAPHICS",
                          kAccent)
      .onClick.add(screen, &settings::GraphicsClicked);
  // The graphics page, like the controls page below, is built on the root and not inside the
  // panel. It therefore goes away with the settings root, while the handler can reach it through
  // its own pointer.
  screen.graphicsPage = &buildGraphicsPage(scene, root);
  hud_style::dialogButton(scene, controls_names::kSettingsControlsButton, panel, {-160, 240}, kWideButton,
                          "CONTROLS", kAccent)
      .onClick.add(screen, &settings::ControlsButtonClicked);
  screen.controlsPage = &buildControlsPage(scene, root);
  return root;
}

// Offers four answers, each with its own handler method. The lower three are 200 wide and 210
// apart, so they span -310 to 310 in a panel that reaches 340 to either side.
sky::GameObject& buildRateUsDialogue(sky::Scene& scene) {
  sky::GameObject& root = menuRoot(scene, names::kRateUsDialogue, menu_layers::kDialog);
  sky::GameObject& panel =
      hud_style::dialog(scene, scene.create("Shade", &root), {680, 400}, "ENJOYING SKYGUARD?", kGold);
  auto& handler = root.add<RateUsHandler>();
  label(element(scene, "Question", panel, {0.5f, 0.5f}, {0, 72}, {600, 70}),
        "Tell other pilots what you think: rate the game on the store.", ui_parts::kBodySize,
        sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
  hud_style::dialogButton(scene, names::kRateUsRateButton, panel, {0, 170}, {360, 76}, "RATE NOW", kPrimary)
      .onClick.add(handler, &RateUsHandler::RateUsClicked);
  sky::Button& notNow = hud_style::dialogButton(scene, names::kRateUsNotNowButton, panel, {-210, 75},
                                                {200, 60}, "NOT NOW", kSecondary);
  notNow.onClick.add(handler, &RateUsHandler::NotNowClicked);
  // Of the four answers, NOT NOW is the one given to pointerScreen, not DISLIKE or NEVER.
  pointerScreen(root, &notNow);
  hud_style::dialogButton(scene, names::kRateUsDislikeButton, panel, {0, 75}, {200, 60}, "DISLIKE",
                          ui_parts::kBad)
      .onClick.add(handler, &RateUsHandler::DislikeClicked);
  hud_style::dialogButton(scene, names::kRateUsNeverButton, panel, {210, 75}, {200, 60}, "NEVER", kQuiet)
      .onClick.add(handler, &RateUsHandler::NeverClicked);
  return root;
}

sky::GameObject& buildAboutScreen(sky::Scene& scene) {
  sky::GameObject& root = menuRoot(scene, names::kAboutUsDialogue, menu_layers::kDialog);
  sky::GameObject& panel =
      hud_style::dialog(scene, scene.create("Shade", &root), {760, 540}, "ABOUT", kAccent);
  auto& about = root.add<AboutUsHandler>();
  label(element(scene, "Credits", panel, {0.5f, 0.5f}, {0, 120}, {680, 40}), "SKYGUARD  -  CITY DEFENCE UNIT",
        ui_parts::kHeadingSize, sky::TextAlignment::MiddleCentre);
  label(element(scene, "FollowUs", panel, {0.5f, 0.5f}, {0, 76}, {680, 34}),
        "Follow the team for news and new missions", ui_parts::kCaptionSize + 2,
        sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
  // One row of the button table below. `open` points to the AboutUsHandler method a click runs, so
  // a method listed here must take no arguments and return nothing.
  struct Social {
    const char* name;
    const char* caption;
    glm::vec4 colour;
    void (AboutUsHandler::*open)();
  };
  const Social socials[] = {{names::kFacebookButton, "FACEBOOK", kFacebookBlue, &AboutUsHandler::Fb},
                            {names::kYouTubeButton, "YOUTUBE", kYouTubeRed, &AboutUsHandler::Yt},
                            {names::kGooglePlusButton, "GOOGLE+", kGooglePlusRed, &AboutUsHandler::Gplus},
                            {names::kTwitterButton, "TWITTER", kTwitterBlue, &AboutUsHandler::Tw}};
  // The centres fall at -270, -90, 90 and 270. Buttons 172 wide and 180 apart leave gaps of 8 and
  // reach 356 either side, within the panel's 380; a fifth at 450 would fall outside, so another
  // entry needs a new layout.
  float x = -270;
  for (const Social& s : socials) {
    // The table is needed only while the loop runs, as each binding is given the method pointer
    // itself and not the row.
    ui_parts::textButton(scene, s.name, panel, {0.5f, 0.5f}, {x, 0}, {172, 56}, s.caption, s.colour)
        .onClick.add(about, s.open);
    x += 180;
  }
  // Bound to the about handler's own method; the settings dialog has a button with the same
  // caption that goes to its own handler.
  hud_style::dialogButton(scene, names::kAboutPrivacyButton, panel, {-160, 150}, kWideButton,
                          "PRIVACY POLICY", kSecondary)
      .onClick.add(about, &AboutUsHandler::PrivacyPolicy);
  hud_style::dialogButton(scene, names::kMoreAppsButton, panel, {160, 150}, kWideButton, "MORE APPS", kGold)
      .onClick.add(about, &AboutUsHandler::MoreAppsButton);
  sky::Button& back =
      hud_style::dialogButton(scene, names::kAboutBackButton, panel, {0, 60}, {220, 64}, "BACK", kQuiet);
  back.onClick.add(about, &AboutUsHandler::BackButtonClicked);
  pointerScreen(root, &back);
  return root;
}
