/*
 * Keeps the HUD's state for a level and turns button presses into channel events. onCreate seeds
 * the clock and stamina from the bars, onEnable rebuilds them with the level's rates and starts a
 * new outcome, and SetLevelType must come before ShowControls, which picks the control groups from
 * the kind flags. ManagePickUp and HasPickedUp bracket a pick-up by hiding and returning the
 * movement controls. Since isGamePaused is shared with the bars, showing or hiding the controls
 * also starts or stops the clock and stamina.
 */
#include "hud/gp_ui_manager.h"

#include <optional>

#include "audio/sound_manager.h"
#include "enemies/npc_attack.h"
#include "levels/level_handler.h"
#include "levels/level_kind.h"
#include "levels/level_model.h"
#include "platform/engine.h"
#include "platform/input/joystick.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/game_constants.h"
#include "state/hud_names.h"
#include "state/my_player_prefs.h"

// The HUD's identity, its control groups per level kind and its buttons. The
// bars are in gp_ui_bars.cpp, the dialogs in gp_ui_dialogs.cpp.

namespace {

// The slots addressed by index; the scene must have at least this many of each.
constexpr size_t kCommonSlots = 6, kShootingSlots = 3, kRescueSlots = 1;

void showAll(const GpUiManager::Objects& objects, bool on) {
  for (const auto& o : objects) sky::setActive(o, on);
}

// A slot beyond the list is skipped, so a scene with too few slots loses a control instead of
// reading past the end.
void showSlot(const GpUiManager::Objects& objects, size_t slot, bool on) {
  if (slot < objects.size()) sky::setActive(objects[slot], on);
}

// Reports a short list during the setup check, where showSlot would pass over it silently.
void requireSlots(sky::SetupCheck& check, const GpUiManager::Objects& objects, size_t count,
                  const char* field) {
  if (objects.size() < count) check.fail(field, "has fewer slots than the HUD addresses");
}

void gameplayMusic(bool on) {
  if (SoundManager::instance) SoundManager::instance->SetGp(on);
}

}  // namespace

void GpUiManager::handles(sky::HandleFields& fields) const {
  // The gun, shield and player fields are given scene-wide reach; the other fields use the
  // default.
  constexpr sky::Reach robot = sky::kSceneWide;
  fields.required("commonControls", commonControls)
      .required("shootingControls", shootingControls)
      .required("rescueControls", rescueControls)
      .optional("thirdPersonControls", thirdPersonControls)
      .optional("images", images)
      .required("map", map)
      .optional("left_gun", left_gun, robot)
      .optional("right_gun", right_gun, robot)
      .required("rocketLauncherButton", rocketLauncherButton)
      .required("joystickBase", joystickBase)
      .required("joyStickPosition", joyStickPosition)
      .optional("shield", shield, robot)
      .optional("arm_shield", arm_shield, robot)
      .optional("back_shield", back_shield, robot)
      .optional("thirdPersonJoystick", thirdPersonJoystick)
      .required("healthBarFiller", healthBarFiller)
      .required("timerFiller", timerFiller)
      .required("staminaFiller", staminaFiller)
      .optional("timerText", timerText)
      .required("GlowImage", GlowImage)
      .optional("player", player, robot)
      .required("criminalCount", criminalCount)
      .optional("criminalCountPunch", criminalCountPunch)
      .required("shield_bar_image", shield_bar_image)
      .required("shield_button", shield_button)
      .optional("robot_shield", robot_shield, robot)
      .optional("Shield_particals", Shield_particals, robot)
      .optional("shieldRaisedMarks", shieldRaisedMarks)
      .required("objectiveDialogue", objectiveDialogue)
      .required("levelCompleteDialogue", levelCompleteDialogue)
      .required("pauseDialogue", pauseDialogue)
      .required("levelFailDialogue", levelFailDialogue)
      .required("tutorialEndDialogue", tutorialEndDialogue)
      .required("realLoading", realLoading)
      .required("dummyLoading", dummyLoading)
      .required("watchVideoToUnlock", watchVideoToUnlock)
      .required("reasonsOfLevelFail", reasonsOfLevelFail)
      .required("coinField", coinField)
      .required("coinField2", coinField2)
      .required("coinText", coinText)
      .required("coinText2", coinText2);
}

void GpUiManager::checkSetup(sky::SetupCheck& check) const {
  // The counts are the highest slot used plus one: common slot 5, shooting slot 2 and rescue slot
  // 0.
  requireSlots(check, commonControls, kCommonSlots, "commonControls");
  requireSlots(check, shootingControls, kShootingSlots, "shootingControls");
  requireSlots(check, rescueControls, kRescueSlots, "rescueControls");
  requireSlots(check, reasonsOfLevelFail, 2, "reasonsOfLevelFail");
}

void GpUiManager::onCreate() {
  instance.claim(*this);
  // The clock and stamina start where the scene filled their bars.
  State& s = *state_;
  // Only the share matters here; onEnable reads it back and adds the rates. Without a bar the
  // default clock stays.
  if (timerFiller) s.clock = LevelClock({.share = timerFiller->fillAmount()});
  if (staminaFiller) s.stamina = Stamina({.share = staminaFiller->fillAmount()});
}

namespace {

// The level the level handler picked halves its clock.
bool levelHalvesTimer() {
  // Either the handler or its model may be absent, and then the clock is not halved.
  const LevelHandler* handler = LevelHandler::instance.get();
  const LevelModel* model = handler ? handler->state().levelModel.get() : nullptr;
  return model && model->halvesTimer;
}

}  // namespace

void GpUiManager::onEnable() {
  State& s = *state_;
  s.levelNumber = GameConstants::currentLevel;
  // Level numbers above TotalLevels are contract levels; their clock is built with runs off, so
  // updateTimer leaves it alone.
  s.isContractLevel = s.levelNumber > GameConstants::TotalLevels;

  // Switched on again, the clock and stamina go on from where they were, at this level's rates.
  const sky::Prefs& prefs = engine().prefs();
  // The old share is read while building the replacement, so the remaining time survives. The
  // level's halving and the saved one are passed as separate flags, because either can apply
  // without the other.
  s.clock = LevelClock({.share = s.clock.share(),
                        .drainPerSecond = timeDecreaseAmount,
                        .halvedByLevel = levelHalvesTimer(),
                        .halvedBySave = prefs.getInt(MyPlayerPrefs::doubleTime, 0) == 1,
                        .runs = !s.isContractLevel});
  s.stamina = Stamina({.share = s.stamina.share(),
                       .regainPerSecond = staminaIncreaseAmount,
                       .drainPerSecond = staminaDecreaseAmount,
                       .halvedBySave = prefs.getInt(MyPlayerPrefs::doubleStamina, 0) == 1});

  // A new outcome per enabling lets this level be decided afresh; the end dialogs open only if it
  // accepts their result.
  s.outcome = LevelOutcome(s.levelNumber);
  s.outcome.start();
  subscriptions_.add<&GpUiManager::shield_health_function>(NPCAttack::ConsumeShieldCharge, this);
  subscriptions_.add<&GpUiManager::ShowEnemiesLeft>(LevelModel::ShowEnemiesLeft, this);
  startSequence("ShowRealLoading", ShowRealLoading());
}

// Flags are only set here, never cleared, so calls with different kinds add up and ShowControls
// has to cope with combinations. An unknown number changes nothing.
void GpUiManager::SetLevelType(int type) {
  const std::optional<LevelKind> kind = levelKindOf(type);
  if (!kind) {
    sky::log::warn("HUD: level kind {} is none of shooting, rescue, dual, fighting", type);
    return;
  }
  switch (*kind) {
    case LevelKind::Shooting: state_->isShootingLevel = true; break;
    case LevelKind::Rescue: state_->isRescueLevel = true; break;
    case LevelKind::Dual: state_->isDualLevel = true; break;
    case LevelKind::Fighting: state_->isFightingLevel = true; break;
  }
}

// Order matters: whole groups are switched on first, then single slots are taken away, and the
// fighting layout comes last because it overrides the others. Clearing isGamePaused lets the clock
// and stamina run again.
void GpUiManager::ShowControls(sky::GameObject& dialogueReference) {
  State& s = *state_;
  gameplayMusic(true);
  dialogueReference.setActive(false);
  s.isGamePaused = false;
  showAll(commonControls, true);
  if (s.isShootingLevel || s.isDualLevel) showAll(shootingControls, true);
  if (s.isRescueLevel) {
    showAll(rescueControls, true);
    // The first rescue slot is the pick-up button, which shows only while the robot is in a
    // picking position.
    if (!s.inPickingPosition) showSlot(rescueControls, 0, false);
  }
  if (s.isContractLevel) {
    showSlot(shootingControls, 2, false);
    showSlot(commonControls, 4, false);
  }
  sky::setActive(map, true);
  // These two slots start hidden at each showing, even though the group was just switched on.
  showSlot(shootingControls, 0, false);
  showSlot(shootingControls, 1, false);
  if (s.isShootingLevel) {
    sky::setActive(left_gun, true);
    sky::setActive(right_gun, true);
  }
  if (s.isFightingLevel) {
    // A fighting level that also carries another kind drops that kind's controls again.
    if (s.isShootingLevel || s.isDualLevel) showAll(shootingControls, false);
    if (s.isRescueLevel) showAll(rescueControls, false);
    showAll(thirdPersonControls, true);
    for (const auto& image : images)
      if (image) image->setEnabled(true);
    // Common slots 3 and 4 are left as set above, so slot 4 stays hidden on a contract level.
    for (size_t slot : {0, 1, 2, 5}) showSlot(commonControls, slot, false);
  }
}

void GpUiManager::HideControls() {
  const State& s = *state_;
  // Pausing here is what stops the bars at the end of a level; ShowControls undoes it.
  state_->isGamePaused = true;
  gameplayMusic(false);
  showAll(commonControls, false);
  if (s.isShootingLevel || s.isDualLevel) showAll(shootingControls, false);
  if (s.isRescueLevel) showAll(rescueControls, false);
  if (s.isFightingLevel) showAll(thirdPersonControls, false);
  sky::setActive(map, false);
}

// Used both for a real pick-up and by endOfLevelControls, which hides the pick-up button again
// afterwards.
void GpUiManager::ManagePickUp() {
  state_->inPickingPosition = true;
  if (!commonControls.empty() && commonControls[0])
    if (auto* stick = commonControls[0]->getInChildren<sky::Joystick>(true)) stick->release();
  for (size_t slot : {0, 1, 2}) showSlot(commonControls, slot, false);
  showSlot(rescueControls, 0, true);
  if (joystickBase && joyStickPosition) {
    // Starts from the base's own settings and replaces just the anchors and position, so its other
    // settings are kept.
    sky::RectTransform::Settings base = joystickBase->settings();
    const sky::RectTransform::Settings& anchor = joyStickPosition->settings();
    base.anchorMin = anchor.anchorMin;
    base.anchorMax = anchor.anchorMax;
    base.anchoredPosition = anchor.anchoredPosition;
    joystickBase->setSettings(base);
  }
  DisableJoyStick.raise();
  // A robot in the air has to stop flying before it can lift someone.
  StopRobotFlying.raise();
}

void GpUiManager::HasPickedUp() {
  state_->inPickingPosition = false;
  // Brings back the three slots ManagePickUp hid; the joystick base keeps the place it was given
  // there.
  for (size_t slot : {0, 1, 2}) showSlot(commonControls, slot, true);
}

void GpUiManager::setRocketLauncherButton(bool check) {
  if (rocketLauncherButton) rocketLauncherButton->setInteractable(check);
  // Enabling the button also rearms the rocket sound's play-once flag; disabling leaves it as it
  // is.
  if (check && SoundManager::instance) SoundManager::instance->playRocketSoundOnce = false;
}

void GpUiManager::flyButtonPressed() {
  // Flipped before the event, so listeners reading the flag see the new state.
  GameConstants::flying_check = !GameConstants::flying_check;
  OnFlyPressed.raise();
}

void GpUiManager::fireButtonPressed(bool check) { OnFirePressed.raise(check); }

void GpUiManager::equipWeaponButtonPressed() { OnEquipWeaponPressed.raise(); }

void GpUiManager::rocketFireButtonPressed() { OnRocketFirePressed.raise(); }

void GpUiManager::pickUpButtonPressed() {
  if (sky::Animator* a = shieldAnimator()) {
    a->setBool(hud_names::kShieldBool, true);
    a->play(hud_names::kShieldState);
  }
  // The shield moves from the arm to the back before the event is raised, and the button then
  // hides itself.
  sky::setActive(arm_shield, false);
  sky::setActive(back_shield, true);
  OnPickUpPressed.raise();
  showSlot(rescueControls, 0, false);
}

sky::Animator* GpUiManager::shieldAnimator() {
  // Fetched again on each call while the shield exists; otherwise the last animator found is used.
  // The result can be null, so callers test it.
  if (shield) state_->anim = shield->get<sky::Animator>();
  return state_->anim.get();
}
