/*
 * Connects the gameplay manager to the rest of a running level and starts that level off. onCreate
 * caches the robot's components in state_, onEnable subscribes to the channels, and from then on
 * control arrives as events. The level-start handlers mostly pass an event straight on to the HUD,
 * the robot or the level handler, and keep only the level kind and the pick-up spot. The queries
 * in between tell robot levels from fighting levels, and the flight and health handlers rely on
 * their answers.
 */
#include "gameplay/game_play_manager.h"

#include "enemies/character_damage.h"
#include "enemies/enemy_died.h"
#include "enemies/npc_attack.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hero/person_switching_handler.h"
#include "hero/rescue_triggers.h"
#include "hero/shake_camera.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_end_handler.h"
#include "levels/level_handler.h"
#include "levels/level_model.h"
#include "levels/objective_dialogue_handler.h"
#include "levels/pause_handler.h"
#include "missions/accident_handler.h"
#include "missions/ambulance_handler.h"
#include "missions/beating_innocent_handler.h"
#include "missions/hiest_handler.h"
#include "missions/kidnaped_scene_handler.h"
#include "missions/person_hit_handler.h"
#include "missions/petrol_pump_blast_handler.h"
#include "missions/push_person_roof_top.h"
#include "missions/robot_battle_handler.h"
#include "missions/roof_top_fire_handler.h"
#include "missions/trios_level_handler.h"
#include "missions/tutorial_handler.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "state/game_constants.h"
#include "state/tags.h"
#include "weapons/homing_missile_launcher.h"
#include "weapons/launcher_mechanics_handler.h"
#include "weapons/mini_gun_fire_script_handler.h"
#include "weapons/rocket_damage_area_handler.h"

// Optional entries are parts a level can do without, such as a heist or trio it does not carry.
// punchingCharacter is optional too, because onEnable looks it up by tag when it is empty.
void GamePlayManager::handles(sky::HandleFields& fields) const {
  constexpr sky::Reach scene = sky::kSceneWide;
  fields.required("myPlayer", myPlayer, scene)
      .optional("punchingCharacter", punchingCharacter, scene)
      .required("playerCam", playerCam, scene)
      .required("thirdPersonCamera", thirdPersonCamera, scene)
      .required("dustParticles", dustParticles, scene)
      .required("miniGunFireHandler", miniGunFireHandler, scene)
      .optional("rocketLauncherHandler", rocketLauncherHandler, scene)
      .required("gpUiManager", gpUiManager, scene)
      .required("personSwitchingHandler", personSwitchingHandler, scene)
      .required("levelHandler", levelHandler, scene)
      .required("robotDeathScene", robotDeathScene, scene)
      .required("flareParticles", flareParticles, scene)
      .optional("policeHiestHandler", policeHiestHandler, scene)
      .optional("museumHiestHandler", museumHiestHandler, scene)
      .optional("streetTerrorHiestHandler", streetTerrorHiestHandler, scene)
      .optional("roofTopHiestHandler", roofTopHiestHandler, scene)
      .optional("robotBattleHandler", robotBattleHandler, scene)
      .optional("prisonEscapeHandler", prisonEscapeHandler, scene)
      .optional("gangChaosHandler", gangChaosHandler, scene)
      .optional("scientificExperimentHandler", scientificExperimentHandler, scene)
      .optional("criminalOnLoose", criminalOnLoose, scene)
      .optional("warDogs", warDogs, scene)
      .optional("killingSpree", killingSpree, scene);
}

// Covers the paint assets, which are shared pointers and so are not listed in handles().
// paintRobot skips an empty material or texture without a word, so a gap would otherwise show only
// as a robot that never changes its paint.
void GamePlayManager::checkSetup(sky::SetupCheck& check) const {
  if (!robotMaterial) check.fail("robotMaterial", "is empty");
  if (!robotDeathTexture) check.fail("robotDeathTexture", "is empty");
  if (robotTextures.empty()) check.fail("robotTextures", "is empty");
  // An empty slot is reported here because normalTexture checks only that currentRobot is within
  // the list, not that the entry holds a texture.
  for (const auto& texture : robotTextures)
    if (!texture) check.fail("robotTextures[]", "is empty");
}

// The robot's parts are looked up only when a level handler exists and the level is not a fighting
// one, so the handler must know its level type before this runs. Otherwise the handles in state_
// stay empty, and the handlers that use them test for that and do nothing.
void GamePlayManager::onCreate() {
  if (LevelHandler::instance && !isFightingLevel()) {
    State& s = *state_;
    if (myPlayer) {
      s.playerController = myPlayer->get<HeroCtrl>();
      s.playerControllerExtension = myPlayer->get<HeroControllerExtension>();
      s.playerCamera = myPlayer->get<HeroCamera>();
    }
    if (playerCam) s.camObj = playerCam->getInChildren<ShakeCamera>(true);
  }
  // Stands outside the condition, so the material gets its normal paint in fighting levels as
  // well.
  paintRobot(normalTexture());
}

// An assigned fighter is kept unless it is being destroyed; only then, or when the handle is
// empty, is the scene searched.
void GamePlayManager::onEnable() {
  if (!punchingCharacter || punchingCharacter->isDestroying())
    punchingCharacter = scene().findWithTag(tags::kPlayer);
  // Pairs with the clear() in onDisable: each enable makes the whole set again, so switching the
  // manager off and on does not leave handlers subscribed twice.
  subscribe();
}

// Binds each channel to the method that answers it. Several channels may share one method: a
// restart from the pause dialog and one from the level-end dialog both reach OnRestartPressed. The
// argument types of channel and method have to agree, as with the Transform that SetStartPosition
// receives.
void GamePlayManager::subscribe() {
  auto& s = subscriptions_;
  // The level handler.
  s.add<&GamePlayManager::SetLevelType>(LevelHandler::SetLevelType, this);
  s.add<&GamePlayManager::SetLevelObjectiveText>(LevelHandler::SetLevelObjectiveText, this);
  s.add<&GamePlayManager::ShowWeaponary>(LevelHandler::ShowWeaponary, this);
  s.add<&GamePlayManager::SetStartPosition>(LevelHandler::SetStartPosition, this);
  s.add<&GamePlayManager::SetPickUpPosition>(LevelHandler::SetPickUpPosition, this);
  s.add<&GamePlayManager::SetEnemiesToKill>(LevelHandler::SetEnemiesToKill, this);
  // The dialogs.
  s.add<&GamePlayManager::ShowControls>(ObjectiveDialogueHandler::ShowControls, this);
  s.add<&GamePlayManager::ShowControls>(PauseHandler::ShowGameControls, this);
  s.add<&GamePlayManager::OnRestartPressed>(PauseHandler::OnRestartPressed, this);
  s.add<&GamePlayManager::OnNextPressed>(LevelEndHandler::OnNextPressed, this);
  s.add<&GamePlayManager::OnRestartPressed>(LevelEndHandler::OnRestartPressed, this);
  // The HUD.
  s.add<&GamePlayManager::OnFlyPressed>(GpUiManager::OnFlyPressed, this);
  s.add<&GamePlayManager::OnFirePressed>(GpUiManager::OnFirePressed, this);
  s.add<&GamePlayManager::OnEquipWeaponPressed>(GpUiManager::OnEquipWeaponPressed, this);
  s.add<&GamePlayManager::OnRocketFirePressed>(GpUiManager::OnRocketFirePressed, this);
  s.add<&GamePlayManager::OnPickUpPressed>(GpUiManager::OnPickUpPressed, this);
  s.add<&GamePlayManager::DisableJoyStick>(GpUiManager::DisableJoyStick, this);
  s.add<&GamePlayManager::StopRobotFlying>(GpUiManager::StopRobotFlying, this);
  s.add<&GamePlayManager::ShowWarning>(GpUiManager::ShowWarning, this);
  s.add<&GamePlayManager::CancelWarning>(GpUiManager::CancelWarning, this);
  s.add<&GamePlayManager::OnRobotDied>(GpUiManager::OnRobotDied, this);
  // The robot.
  s.add<&GamePlayManager::RobotFlyingStopped>(HeroCtrl::RobotFlyingStopped, this);
  s.add<&GamePlayManager::NormalizedHealthLeft>(HeroControllerExtension::NormalizedHealthLeft, this);
  s.add<&GamePlayManager::HasPickedUpPerson>(HeroControllerExtension::HasPickedUpPerson, this);
  s.add<&GamePlayManager::SwitchPersons>(HeroControllerExtension::SwitchPersons, this);
  s.add<&GamePlayManager::OnLandingEffect>(HeroControllerExtension::OnLandingEffect, this);
  s.add<&GamePlayManager::OnSetPosition>(HeroControllerExtension::OnSetPosition, this);
  // The rescue spots.
  s.add<&GamePlayManager::OnPickingPosition>(PickUpHandler::OnPickingPosition, this);
  s.add<&GamePlayManager::OnDropingPosition>(DropPerson::OnDropingPosition, this);
  s.add<&GamePlayManager::LevelCompleteHandler>(FinalSpotHandler::LevelCompleteHandler, this);
  // A fighting level with no enemy left.
  s.add<&GamePlayManager::LevelCompleteHandler>(LevelModel::LevelCompleteHandler, this);
  // The weapons and the enemies.
  s.add<&GamePlayManager::GunBulletsFired>(MiniGun_FireScript_Handler::GunBulletsFired, this);
  s.add<&GamePlayManager::SetYAxis>(MiniGun_FireScript_Handler::SetYAxis, this);
  s.add<&GamePlayManager::SetRocketButton>(LauncherMechanics_Handler::SetRocketButton, this);
  s.add<&GamePlayManager::RocketFired>(HomingMissile_Launcher::RocketFired, this);
  s.add<&GamePlayManager::RocketHitArea>(RocketDamage_AreaHandler::RocketHitArea, this);
  s.add<&GamePlayManager::ConsumePlayerHealth>(NPCAttack::ConsumePlayerHealth, this);
  s.add<&GamePlayManager::EnemyKilled>(CharacterDamage::EnemyKilled, this);
  // The one subscription whose receiver is the HUD and not this manager: a beaten fighter leads
  // straight to the fail dialog, without the wreck and sparks of OnRobotDied. The handle is read
  // once, here, so a HUD assigned later is not connected until the next enable.
  if (gpUiManager)
    s.add<&GpUiManager::ShowLevelFailDialogue>(EnemyDied::PlayerFighterDown, gpUiManager.get());
  // The mission openings that end with the objective (the ATM hack's does not:
  // its heist opens the objective).
  s.add<&GamePlayManager::ShowLevelObjective>(RoofTopFireHandler::ShowLevelObjective, this);
  s.add<&GamePlayManager::ShowLevelObjective>(HiestHandler::ShowLevelObjective, this);
  s.add<&GamePlayManager::ShowLevelObjective>(RobotBattleHandler::ShowLevelObjective, this);
  // A robot battle sets its number of enemies through the same method the level handler uses.
  s.add<&GamePlayManager::SetEnemiesToKill>(RobotBattleHandler::SetEnemiesToKill, this);
  s.add<&GamePlayManager::ShowLevelObjective>(PushPerson_RoofTop::ShowLevelObjective, this);
  s.add<&GamePlayManager::ShowLevelObjective>(AmbulanceHandler::ShowLevelObjective, this);
  s.add<&GamePlayManager::ShowLevelObjective>(PersonHitHandler::ShowLevelObjective, this);
  s.add<&GamePlayManager::ShowLevelObjective>(BeatingInnocenthandler::ShowLevelObjective, this);
  // The tutorial.
  s.add<&GamePlayManager::TutuorialEnd>(TutorialHandler::LevelCompleteHandler, this);
  s.add<&GamePlayManager::DisableJoyStick>(TutorialHandler::DisableJoyStick, this);
  s.add<&GamePlayManager::ShowLevelObjective>(KidnapedSceneHandler::ShowLevelObjective, this);
  s.add<&GamePlayManager::ShowLevelObjective>(AccidentHandler::ShowLevelObjective, this);
  s.add<&GamePlayManager::ShowLevelObjective>(petrolPumpBlastHandler::ShowLevelObjective, this);
  // The criminal trios: the opening, the set-down in the fade, the second pick-up.
  s.add<&GamePlayManager::ShowLevelObjective>(TriosLevelHandler::ShowLevelObjective, this);
  s.add<&GamePlayManager::OnExitPickingPosition>(TriosLevelHandler::OnExitPickingPosition, this);
  // A new spot replaces the earlier one, so the next OnSetPosition snaps the character to the
  // trio's second pick-up.
  s.add<&GamePlayManager::SetPickUpPosition>(TriosLevelHandler::SetPickUpPosition, this);
}

// Passes a wait of kFirstEnemyBar, 10, to the sequence that shows the kill counter.
void GamePlayManager::onStart() { startSequence("UpdateEnemyBar", UpdateEnemyBar(kFirstEnemyBar)); }

// The scene's own handle wins and the global instance is the fallback. Both can be empty, so
// callers must test the result for null.
const LevelHandler* GamePlayManager::currentLevelHandler() const {
  return levelHandler ? levelHandler.get() : LevelHandler::instance.get();
}

// Null when there is no handler or the handler has no model yet. SwitchPersons then passes on an
// empty PersonSwap.
const LevelModel* GamePlayManager::currentLevelModel() const {
  const LevelHandler* handler = currentLevelHandler();
  return handler ? handler->state().levelModel.get() : nullptr;
}

// False without a handler, which makes the robot level the default: activeCharacter then returns
// myPlayer.
bool GamePlayManager::isFightingLevel() const {
  const LevelHandler* handler = currentLevelHandler();
  return handler && handler->state().isFightingLevel;
}

// Without a handler the kills do not count in waves.
bool GamePlayManager::countsInWaves() const {
  const LevelHandler* handler = currentLevelHandler();
  return handler && handler->state().countsInWaves;
}

// The result is null when the chosen handle is empty; OnSetPosition tests it before moving
// anything.
sky::GameObject* GamePlayManager::activeCharacter() const {
  return isFightingLevel() ? punchingCharacter.get() : myPlayer.get();
}

// The kind is stored even when there is no HUD. The HUD gets the raw number, while
// currentLevelType() gives the converted kind.
void GamePlayManager::SetLevelType(int type) {
  state_->currentLevelType = levelKindOf(type);
  if (gpUiManager) gpUiManager->SetLevelType(type);
}

// Keeps the object and not a copy of its pose, so OnSetPosition uses the place the spot has at the
// moment of the snap. Only the last announced spot is held.
void GamePlayManager::SetPickUpPosition(sky::Transform& position) {
  state_->pickingUpPosition = &position.gameObject();
}

// Does nothing in a fighting level, where onCreate leaves the extension handle empty.
void GamePlayManager::ShowWeaponary() {
  if (HeroControllerExtension* extension = state_->playerControllerExtension.get())
    extension->ShowWeaponary();
}

// Puts the level's character on the start spot and turns on its camera. In a fighting level the
// robot's camera rig goes off and the third-person camera on; in a robot level only the rig is
// switched on and the third-person camera is left as it is.
void GamePlayManager::SetStartPosition(sky::Transform& position) {
  if (isFightingLevel()) {
    if (punchingCharacter) punchingCharacter->transform().setWorldPose(position);
    if (playerCam) playerCam->setActive(false);
    if (thirdPersonCamera) thirdPersonCamera->setActive(true);
  } else {
    if (myPlayer) myPlayer->transform().setWorldPose(position);
    if (playerCam) playerCam->setActive(true);
  }
}

// Mission openings end here. No text is passed along: it reaches the HUD separately, through the
// SetLevelObjectiveText channel.
void GamePlayManager::ShowLevelObjective() {
  if (levelHandler)
    levelHandler->SetObjectiveText();
  else
    sky::log::warn("GamePlayManager: no level handler to announce the objective");
}

void GamePlayManager::TutuorialEnd() {
  if (gpUiManager) gpUiManager->TutuorialEnd();
}

void GamePlayManager::SetLevelObjectiveText(const std::string& text) {
  if (gpUiManager) gpUiManager->ShowObjectiveDialogue(text);
}

// Serves both the objective dialog and the pause dialog, and hands the HUD whichever dialog object
// the sender supplied.
void GamePlayManager::ShowControls(sky::GameObject& dialogueReference) {
  if (gpUiManager) gpUiManager->ShowControls(dialogueReference);
}

// Null in fighting levels. Unlike steering() in the flight code, it also returns a controller that
// is disabled, so callers must check for that themselves.
HeroCtrl* GamePlayManager::playerController() const { return state_->playerController.get(); }
