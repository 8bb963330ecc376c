/*
 * Builds the HUD's objective, pause, level complete, level fail and tutorial end dialogs, then two
 * loading covers. Each dialog is an inactive shade under the HUD root with a framed panel on it,
 * and the shade is what gets stored in GpUiManager, so switching it on shows the whole dialog. The
 * objective and pause dialogs carry their own handlers on the shade, while the three end screens
 * share the one LevelEndHandler passed in. In each dialog one button also answers the confirm key.
 */
#include "content/hud/hud_dialogs.h"

#include "content/hud/hud_icons.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/scenes/pointer_screen.h"
#include "content/scenes/switched_off.h"
#include "hud/key_press.h"
#include "levels/objective_dialogue_handler.h"
#include "levels/pause_handler.h"
#include "platform/ui/rect_transform.h"
#include "state/hud_names.h"
#include "state/input_names.h"

namespace {

namespace names = hud_names;
using namespace hud_style;
using ui_parts::element;
using ui_parts::label;

constexpr glm::vec2 kButton{210, 70};
// Colours follow what a button does: OK, RESUME and NEXT share the first, so the way onward looks
// the same on each dialog.
constexpr glm::vec4 kNextColour = kPrimary;
constexpr glm::vec4 kRestartColour = kSecondary;
constexpr glm::vec4 kHomeColour = kQuiet;

// The key binding sits on the button's own object, beside its click handlers.
void onKey(sky::Button& button, const char* binding) {
  button.gameObject().add<KeyPress>().binding = binding;
}

// A coin panel, shown a moment after its screen opens: the coin, "+50" and the new total.
sky::GameObject& coinPanel(sky::Scene& scene, const char* name, sky::GameObject& panel,
                           sky::Handle<sky::Text>& total, const char* totalName) {
  // The caller's handle `total` is filled in below with the number's label, so whoever holds it
  // can change the total without searching the tree. The "+50" is fixed text and gets no handle.
  sky::GameObject& field =
      framed(scene, name, panel, {0.5f, 0.5f}, {0, 10}, {340, 110}, kGold, 14, {0.16f, 0.12f, 0.04f, 0.92f});
  // Only the panel itself is switched off; the children added below keep their own state and
  // appear with it.
  field.setActive(false);
  element(scene, "Coin", field, {0, 0.5f}, {60, 0}, {80, 80})
      .add<sky::Image>(
          sky::Image::Settings{.colour = kGold, .raycastTarget = false, .texture = hud_icons::coin()});
  label(element(scene, "Reward", field, {0, 0.5f}, {200, 18}, {160, 50}), "+50", 40,
        sky::TextAlignment::MiddleLeft)
      .setColour(kGold);
  label(element(scene, "TotalCaption", field, {0, 0.5f}, {180, -26}, {120, 30}), "TOTAL", 20,
        sky::TextAlignment::MiddleLeft);
  total = &label(element(scene, totalName, field, {0, 0.5f}, {270, -26}, {120, 30}), "0", 24,
                 sky::TextAlignment::MiddleLeft);
  return field;
}

// A failure reason, stamped across the fail screen.
sky::GameObject& stamp(sky::Scene& scene, const char* name, sky::GameObject& panel, const char* text) {
  // Both stamps have the same place and size, so they would cover each other if shown together.
  sky::GameObject& o =
      framed(scene, name, panel, {0.5f, 0.5f}, {0, 50}, {440, 96}, kBad, 14, {0.22f, 0.04f, 0.04f, 0.92f});
  o.setActive(false);
  label(ui_parts::stretched(scene, "Text", o), text, 44, sky::TextAlignment::MiddleCentre).setColour(kBad);
  return o;
}

// The text field is created blank and handed to the handler, which lives on the shade along with
// the dialog's click action.
void objective(sky::Scene& scene, sky::GameObject& root, GpUiManager& ui) {
  sky::GameObject& shade = switchedOff(scene, names::kObjectiveDialogue, &root);
  sky::GameObject& panel = dialog(scene, shade, {720, 380}, "MISSION", kAccent);
  auto& handler = shade.add<ObjectiveDialogueHandler>();
  handler.objectiveTextField =
      &label(element(scene, names::kObjectiveText, panel, {0.5f, 0.5f}, {0, 10}, {640, 180}), "",
             ui_parts::kHeadingSize, sky::TextAlignment::MiddleCentre);
  sky::Button& ok = dialogButton(scene, names::kOkButton, panel, {0, 70}, kButton, "OK", kNextColour);
  ok.onClick.add(handler, &ObjectiveDialogueHandler::OkButtonClicked);
  onKey(ok, input_names::kConfirm);
  pointerScreen(shade);
  ui.objectiveDialogue = &shade;
}

void pause(sky::Scene& scene, sky::GameObject& root, GpUiManager& ui) {
  sky::GameObject& shade = switchedOff(scene, names::kPauseDialogue, &root);
  sky::GameObject& panel = dialog(scene, shade, {460, 430}, "PAUSED", kAccent);
  auto& handler = shade.add<PauseHandler>();
  // Read once, while the dialog is built, so ui.thirdPersonJoystick must be set before
  // buildHudDialogs is called.
  handler.thirdPersonJoystick = ui.thirdPersonJoystick;
  const glm::vec2 wide{300, 70};
  // The three buttons are 70 high and stand 100 apart (270, 170, 70), which leaves gaps of 30. A
  // fourth button needs a taller panel or a smaller step.
  sky::Button& resume =
      dialogButton(scene, names::kResumeButton, panel, {0, 270}, wide, "RESUME", kNextColour);
  resume.onClick.add(handler, &PauseHandler::ResumeClicked);
  onKey(resume, input_names::kConfirm);
  // Restart and home get no key here, so confirm cannot leave the level from this dialog.
  dialogButton(scene, names::kRestartButton, panel, {0, 170}, wide, "RESTART", kRestartColour)
      .onClick.add(handler, &PauseHandler::RestartClicked);
  dialogButton(scene, names::kHomeButton, panel, {0, 70}, wide, "HOME", kHomeColour)
      .onClick.add(handler, &PauseHandler::HomeClicked);
  pointerScreen(shade, &resume);  // the back keys resume, as the pause keys do
  ui.pauseDialogue = &shade;
}

// Lays out three buttons 210 wide at steps of 240, leaving gaps of 30 between them.
void levelComplete(sky::Scene& scene, sky::GameObject& root, GpUiManager& ui, LevelEndHandler& end) {
  sky::GameObject& shade = switchedOff(scene, names::kLevelCompleteDialogue, &root);
  sky::GameObject& panel = dialog(scene, shade, {760, 420}, "LEVEL COMPLETE", kGood);
  // One call fills two fields of `ui`: the panel goes to coinField through the return value, the
  // total's label to coinText through the reference.
  ui.coinField = &coinPanel(scene, names::kCoinField, panel, ui.coinText, names::kCoinText);
  dialogButton(scene, names::kHomeButton, panel, {-240, 70}, kButton, "HOME", kHomeColour)
      .onClick.add(end, &LevelEndHandler::HomeClicked);
  dialogButton(scene, names::kRestartButton, panel, {0, 70}, kButton, "RESTART", kRestartColour)
      .onClick.add(end, &LevelEndHandler::RestartClicked);
  sky::Button& next = dialogButton(scene, names::kNextButton, panel, {240, 70}, kButton, "NEXT", kNextColour);
  next.onClick.add(end, &LevelEndHandler::NextClicked);
  onKey(next, input_names::kConfirm);
  pointerScreen(shade);
  ui.levelCompleteDialogue = &shade;
}

// There is no next button here: confirm restarts the level, and the way forward is the separate
// video offer.
void levelFail(sky::Scene& scene, sky::GameObject& root, GpUiManager& ui, LevelEndHandler& end) {
  sky::GameObject& shade = switchedOff(scene, names::kLevelFailDialogue, &root);
  sky::GameObject& panel = dialog(scene, shade, {760, 460}, "LEVEL FAILED", kBad);
  // The position in this list identifies the reason: time up is first, destroyed second. Code that
  // picks a reason by index depends on this order.
  ui.reasonsOfLevelFail = {&stamp(scene, names::kReasonTimeUp, panel, "TIME UP"),
                           &stamp(scene, names::kReasonDestroyed, panel, "ROBOT DESTROYED")};
  sky::Button& video = ui_parts::textButton(scene, names::kWatchVideoToUnlock, panel, {0.5f, 0.5f}, {0, -60},
                                            {560, 56}, "WATCH A VIDEO TO UNLOCK THE NEXT LEVEL", kGold);
  sky::GameObject& offer = video.gameObject();
  // The offer starts off separately from the dialog, so opening the fail screen does not show it
  // by itself; it has to be switched on through ui.watchVideoToUnlock.
  offer.setActive(false);
  // This click goes to GpUiManager, unlike the home and restart buttons, which go to the level end
  // handler.
  video.onClick.add(ui, &GpUiManager::watchVideoToUnlockPressed);
  ui.watchVideoToUnlock = &offer;
  dialogButton(scene, names::kHomeButton, panel, {-130, 70}, kButton, "HOME", kHomeColour)
      .onClick.add(end, &LevelEndHandler::HomeClicked);
  sky::Button& restart =
      dialogButton(scene, names::kRestartButton, panel, {130, 70}, kButton, "RESTART", kRestartColour);
  restart.onClick.add(end, &LevelEndHandler::RestartClicked);
  onKey(restart, input_names::kConfirm);
  pointerScreen(shade);
  ui.levelFailDialogue = &shade;
}

// Like the level complete dialog but with no restart button, so the two that remain move in to 130
// either side of the middle, leaving a gap of 50.
void tutorialEnd(sky::Scene& scene, sky::GameObject& root, GpUiManager& ui, LevelEndHandler& end) {
  sky::GameObject& shade = switchedOff(scene, names::kTutorialEndDialogue, &root);
  sky::GameObject& panel = dialog(scene, shade, {760, 420}, "TRAINING COMPLETE", kGood);
  // This panel has its own pair of fields, coinField2 and coinText2. Changing the total on the
  // level complete screen does not change this one.
  ui.coinField2 = &coinPanel(scene, "CoinField2", panel, ui.coinText2, "CoinText2");
  dialogButton(scene, names::kHomeButton, panel, {-130, 70}, kButton, "HOME", kHomeColour)
      .onClick.add(end, &LevelEndHandler::HomeClicked);
  sky::Button& next = dialogButton(scene, names::kNextButton, panel, {130, 70}, kButton, "NEXT", kNextColour);
  next.onClick.add(end, &LevelEndHandler::NextClicked);
  onKey(next, input_names::kConfirm);
  pointerScreen(shade);
  ui.tutorialEndDialogue = &shade;
}

}  // namespace

// The dialogs do not depend on each other, but `ui` must already hold the joystick that the pause
// dialog reads.
void buildHudDialogs(sky::Scene& scene, sky::GameObject& root, GpUiManager& ui, LevelEndHandler& levelEnd) {
  objective(scene, root, ui);
  pause(scene, root, ui);
  levelComplete(scene, root, ui, levelEnd);
  levelFail(scene, root, ui, levelEnd);
  tutorialEnd(scene, root, ui, levelEnd);
  // The covers are built complete and switched off afterwards, whereas the dialogs start from a
  // shade that is already off. The two are separate objects, so each can be shown without the
  // other.
  ui.realLoading = &switchedOff(loadingCover(scene, names::kRealLoading, root));
  ui.dummyLoading = &switchedOff(loadingCover(scene, names::kDummyLoading, root));
}
