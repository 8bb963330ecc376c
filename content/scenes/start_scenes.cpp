/*
 * Builds the splash and the privacy consent scenes. Each makes a sound manager, then a canvas root
 * with the script that runs the screen, and then a title cover under that root. The splash adds
 * the emblem and a credit line; the consent adds a panel of text and buttons whose clicks go to
 * the ConsentScreen on the root.
 */
#include "content/scenes/start_scenes.h"

#include "content/hud/hud_icons.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/scenes/pointer_screen.h"
#include "content/sounds/sound_rig.h"
#include "platform/ui/canvas.h"
#include "shell/consent_screen.h"
#include "shell/splash_script.h"
#include "state/menu_names.h"

namespace {

namespace names = menu_names;
using ui_parts::element;
using ui_parts::kAccent;
using ui_parts::kTextDim;

sky::GameObject& canvasRoot(sky::Scene& scene, const char* name) {
  sky::GameObject& root = scene.create(name);
  root.add<sky::Canvas>(ui_parts::canvasSettings());
  return root;
}

// The robot's head in a lit ring over the game's name: the game's logo.
void emblem(sky::Scene& scene, sky::GameObject& cover) {
  // Static, so both textures are made on the first call and shared by later ones for the rest of
  // the run.
  static const auto ring = ui_parts::disc(256, 0.84f);
  static const auto face = ui_parts::litDisc();
  // Disc, ring and robot share one centre, 190 above the middle of the cover, so a change of
  // position must be made in all three. The robot is 92 wide inside 150, which leaves 29 on either
  // side for the ring.
  element(scene, "EmblemDisc", cover, {0.5f, 0.5f}, {0, 190}, {150, 150})
      .add<sky::Image>({.colour = {0.09f, 0.14f, 0.24f, 1}, .raycastTarget = false, .texture = face});
  element(scene, "EmblemRing", cover, {0.5f, 0.5f}, {0, 190}, {150, 150})
      .add<sky::Image>({.colour = kAccent, .raycastTarget = false, .texture = ring});
  element(scene, "EmblemRobot", cover, {0.5f, 0.5f}, {0, 190}, {92, 92})
      .add<sky::Image>({.colour = {1, 1, 1, 0.95f}, .raycastTarget = false, .texture = hud_icons::robot()});
}

}  // namespace

void buildSplash(sky::Scene& scene) {
  buildSoundManager(scene);
  sky::GameObject& root = canvasRoot(scene, names::kSplash);
  root.add<SplashScript>();
  sky::GameObject& cover = hud_style::titleCover(scene, "Logo", root, 30);
  emblem(scene, cover);
  ui_parts::label(element(scene, "Credit", cover, {0.5f, 0}, {0, 60}, {800, 28}),
                  "A SKYGUARD GAMES PRODUCTION", ui_parts::kCaptionSize, sky::TextAlignment::MiddleCentre)
      .setColour(kTextDim);
}

void buildConsent(sky::Scene& scene) {
  buildSoundManager(scene);
  sky::GameObject& root = canvasRoot(scene, names::kConsentDialogue);
  // Added to the root before any button is made, because the three click handlers below bind to
  // it.
  auto& consent = root.add<ConsentScreen>();
  sky::GameObject& cover = hud_style::titleCover(scene, "Cover", root, 285);
  sky::GameObject& panel = ui_parts::panel(scene, "Panel", cover, {0.5f, 0.5f}, {0, -10}, {820, 380});
  ui_parts::titleBand(scene, panel, "YOUR PRIVACY", kAccent);
  ui_parts::label(
      element(scene, "Text", panel, {0.5f, 0.5f}, {0, 40}, {740, 170}),
      "Skyguard is free to play and shows adverts. With your consent our advertising partner may use "
      "an identifier of this device to choose adverts that suit you. Without it you still see "
      "adverts, but none chosen for you. You can change your mind at every start until you accept.",
      ui_parts::kBodySize - 2, sky::TextAlignment::MiddleCentre)
      .setColour(kTextDim);
  hud_style::dialogButton(scene, names::kConsentAcceptButton, panel, {150, 60}, {260, 70}, "ACCEPT",
                          ui_parts::kPrimary)
      .onClick.add(consent, &ConsentScreen::ConsentAccept);
  // Mirrors ACCEPT: x is -150 against 150 and the size is the same, but in the quieter secondary
  // style. The reference is kept because the back key needs this button too.
  sky::Button& decline =
      ui_parts::textButton(scene, names::kConsentDeclineButton, panel, {0.5f, 0}, {-150, 60}, {260, 70},
                           "DECLINE", ui_parts::kQuiet, ui_parts::ButtonKind::Secondary);
  decline.onClick.add(consent, &ConsentScreen::ConsentDecline);
  // The back key presses DECLINE, so leaving the dialog that way counts as a refusal and never as
  // consent.
  pointerScreen(root, &decline);
  // Hangs on the cover and not on the panel, so its place is measured from the cover's bottom edge
  // and does not move with the panel.
  ui_parts::textButton(scene, names::kConsentPrivacyButton, cover, {0.5f, 0}, {0, 70}, {320, 54},
                       "PRIVACY POLICY", ui_parts::kFrame, ui_parts::ButtonKind::Secondary)
      .onClick.add(consent, &ConsentScreen::pirvacypolicy);
}
