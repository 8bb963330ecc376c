// The gameplay manager's weapons, kills and the end of a level: the weapon
// buttons relayed, minigun hits turned into damage, the kill counter against
// the stage's target, the slow-motion finish, and leaving through "Loading".
#include <random>

#include "enemies/character_damage.h"
#include "gameplay/game_play_manager.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_model.h"
#include "missions/hiest_handler.h"
#include "missions/robot_battle_handler.h"
#include "missions/trios_level_handler.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "state/game_constants.h"
#include "state/progress.h"
#include "weapons/homing_missile_launcher.h"
#include "weapons/launcher_mechanics_handler.h"
#include "weapons/mini_gun_fire_script_handler.h"

void GamePlayManager::OnFirePressed(bool check) {
  if (miniGunFireHandler) miniGunFireHandler->fireButton_State(check);
}

// The rocket button fires the robot's launcher; a robot without a launcher only notes the press.
void GamePlayManager::OnRocketFirePressed() {
  if (rocketLauncherHandler)
    rocketLauncherHandler->rocketLauncher_Clicked();
  else
    sky::log::info("GamePlayManager: the robot has no rocket launcher to fire");
}

void GamePlayManager::SetRocketButton(bool check) {
  if (gpUiManager) gpUiManager->setRocketLauncherButton(check);
}

void GamePlayManager::OnEquipWeaponPressed() {
  HeroCtrl* controller = state_->playerController.get();
  if (!controller) return;
  controller->doCombat = !controller->doCombat;
  startSequence("equipWeaponHandler", equipWeaponHandler());
}

sky::Sequence GamePlayManager::equipWeaponHandler() {
  co_await sky::wait(kEquipPulse);
  if (HeroCtrl* controller = state_->playerController.get()) controller->doCombat = !controller->doCombat;
}

void GamePlayManager::SetYAxis(int minY, int maxY) {
  if (HeroCamera* camera = state_->playerCamera.get()) {
    camera->minAngleY = minY;
    camera->maxAngleY = maxY;
  }
}

float GamePlayManager::drawMinigunDamage() {
  std::uniform_int_distribution<int> damage(kMinMinigunDamage, kMaxMinigunDamage);
  return static_cast<float>(damage(engine().random()));
}

void GamePlayManager::GunBulletsFired(sky::GameObject& enemy) {
  const sky::Transform* attacker = myPlayer ? &myPlayer->transform() : nullptr;
  CharacterDamage::applyTo(enemy, Hit{.damage = drawMinigunDamage(), .attacker = attacker});
}

// The rocket goes before the enemy takes the hit, so whatever the hit sets off finds it gone.
void GamePlayManager::RocketFired(sky::GameObject& enemy, HomingMissile_Launcher& referenceObject) {
  referenceObject.DestroyRocketObject();
  const sky::Transform* attacker = myPlayer ? &myPlayer->transform() : nullptr;
  CharacterDamage::applyTo(enemy, Hit{.damage = kRocketDamage, .attacker = attacker});
}

void GamePlayManager::RocketHitArea(sky::GameObject& volume) {
  CharacterDamage::applyTo(volume, Hit{.damage = kRocketDamage, .attacker = &volume.transform()});
}

void GamePlayManager::SetEnemiesToKill(int enemyCount) {
  state_->totalEnemiesToKill = enemyCount;
  startSequence("UpdateEnemyBar", UpdateEnemyBar(0));
}

sky::Sequence GamePlayManager::UpdateEnemyBar(double wait) {
  co_await sky::wait(wait);
  if (gpUiManager)
    gpUiManager->UpdateEnemyBar(std::to_string(state_->enemiesKilledSoFar) + "/" +
                                std::to_string(state_->totalEnemiesToKill));
}

void GamePlayManager::EnemyKilled() {
  State& s = *state_;
  ++s.enemiesKilledSoFar;
  if (countsInWaves()) {
    countWaveKill();
    return;
  }
  startSequence("UpdateEnemyBar", UpdateEnemyBar(0));
  if (s.enemiesKilledSoFar != s.totalEnemiesToKill) return;  // more kills than the target never match again
  finishStage();
}

void GamePlayManager::countWaveKill() {
  State& s = *state_;
  HeroControllerExtension* extension = s.playerControllerExtension.get();
  if (extension) extension->AddHealth(kHealthPerWaveKill);
  // The counter follows the wave's kills; the one that clears it leaves the counter to the next wave.
  if (s.enemiesKilledSoFar != s.totalEnemiesToKill) {
    startSequence("UpdateEnemyBar", UpdateEnemyBar(0));
    return;
  }
  s.enemiesKilledSoFar = 0;
  const LevelModel* model = currentLevelModel();
  // A battle has no end to pay for: each cleared wave pays instead.
  if (model && model->coinsPerWave > 0) Progress(engine().prefs()).addCoins(model->coinsPerWave);
  // The next wave, and its size, come from the level's robot battle.
  const sky::Handle<RobotBattleHandler>* battle = battleHandlerFor(model ? model->battle : BattleKind::None);
  if (battle && *battle)
    (*battle)->ManageEnemies();
  else
    sky::log::warn("GamePlayManager: level {} has no robot battle to send the next wave",
                   GameConstants::currentLevel);
}

const sky::Handle<RobotBattleHandler>* GamePlayManager::battleHandlerFor(BattleKind kind) const {
  switch (kind) {
    case BattleKind::RobotBattle: return &robotBattleHandler;
    case BattleKind::PrisonEscape: return &prisonEscapeHandler;
    case BattleKind::GangChaos: return &gangChaosHandler;
    case BattleKind::ScientificExperiment: return &scientificExperimentHandler;
    case BattleKind::None: break;
  }
  return nullptr;
}

void GamePlayManager::finishStage() {
  if (state_->currentLevelType != LevelKind::Dual) {
    engine().setTimeScale(kSlowMotion);
    startSequence("LevelComplete", completeAfter(kSlowMotionFinish));
    return;
  }
  // A two-stage level: the shooting is over, its rescue opens.
  const int level = GameConstants::currentLevel;
  const LevelModel* model = currentLevelModel();
  if (model && model->trio != TrioKind::None) {
    if (TriosLevelHandler* trio = currentTrio())
      trio->ShowPickingPosition();
    else
      sky::log::warn("GamePlayManager: level {} has no trio handler to open its second rescue", level);
    return;
  }
  const sky::Handle<HiestHandler>* heist = heistHandlerFor(model ? model->rescueStage : HeistKind::None);
  if (!model || !heist) {
    sky::log::info("GamePlayManager: level {} has no rescue stage to open", level);
    return;
  }
  // Two levels stage a police heist, each at its own station: the heist on the
  // level being played opens its own pick-up spot, before the one held here.
  HiestHandler* own = model->gameObject().get<HiestHandler>();
  HiestHandler* opening = own ? own : heist->get();
  if (!opening)
    sky::log::warn("GamePlayManager: level {} has no heist handler to open its rescue", level);
  else
    opening->ShowPickingPosition();
}

const sky::Handle<HiestHandler>* GamePlayManager::heistHandlerFor(HeistKind kind) const {
  switch (kind) {
    case HeistKind::Police: return &policeHiestHandler;
    case HeistKind::Museum: return &museumHiestHandler;
    case HeistKind::StreetTerror: return &streetTerrorHiestHandler;
    case HeistKind::RoofTop: return &roofTopHiestHandler;
    case HeistKind::None: break;
  }
  return nullptr;
}

const sky::Handle<TriosLevelHandler>* GamePlayManager::trioHandlerFor(TrioKind kind) const {
  switch (kind) {
    case TrioKind::CriminalOnLoose: return &criminalOnLoose;
    case TrioKind::WarDogs: return &warDogs;
    case TrioKind::KillingSpree: return &killingSpree;
    case TrioKind::None: break;
  }
  return nullptr;
}

TriosLevelHandler* GamePlayManager::currentTrio() const {
  const LevelModel* model = currentLevelModel();
  const sky::Handle<TriosLevelHandler>* trio = trioHandlerFor(model ? model->trio : TrioKind::None);
  return trio ? trio->get() : nullptr;
}

sky::Sequence GamePlayManager::completeAfter(double seconds) {
  co_await sky::wait(seconds);
  LevelCompleteHandler();
}

void GamePlayManager::LevelCompleteHandler() {
  engine().setTimeScale(1);
  if (gpUiManager) gpUiManager->ShowLevelCompleteDialogue();
}

void GamePlayManager::OnNextPressed() { leaveLevel(); }
void GamePlayManager::OnRestartPressed() { leaveLevel(); }

void GamePlayManager::leaveLevel() {
  if (gpUiManager) gpUiManager->ShowLoading();
  startSequence("LeaveLevel", loadLoadingScene());
}

// The scene goes at the end of the frame, as a press on a dialog button always has
// it, whoever asked: what else heard the same button still finds the scene in place.
sky::Sequence GamePlayManager::loadLoadingScene() {
  co_await sky::endOfFrame();
  engine().loadScene("Loading");
}
