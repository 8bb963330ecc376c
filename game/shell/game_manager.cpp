/*
 * Turns the cross-scene flags into one opened part of the gameplay scene, then serves events while
 * enabled. onCreate picks a single opener, and that opener clears the flag that led to it, so a
 * request is used up by the load it was made for. A level number with no definition falls back to
 * the main menu. Video rewards, daily awards and the fighter's fate arrive later through the
 * subscriptions and are passed on to the scene's parts.
 */
#include "shell/game_manager.h"

#include "ads/ad_manager.h"
#include "audio/sound_manager.h"
#include "levels/level_handler.h"
#include "menus/daily_reward_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/finger_cover.h"
#include "state/game_constants.h"

void GameManager::handles(sky::HandleFields& fields) const {
  constexpr sky::Reach scene = sky::kSceneWide;
  fields.required("mainMenu", mainMenu, scene)
      .required("ssDetails", ssDetails, scene)
      .required("levelHandler", levelHandler, scene)
      .required("gpManager", gpManager, scene)
      .required("gpUiManager", gpUiManager, scene)
      .required("Environment", Environment, scene)
      .required("npcManager", npcManager, scene)
      .required("character", character, scene)
      .required("punchingCharacter", punchingCharacter, scene)
      .required("mainCam", mainCam, scene)
      .required("thirdPersonCamera", thirdPersonCamera, scene)
      .required("dailyAwardDialogue", dailyAwardDialogue, scene)
      .required("levelSelectionScript", levelSelectionScript, scene)
      .required("robotSelectionHandler", robotSelectionHandler, scene)
      .required("levelEndHandler", levelEndHandler, scene);
}

void GameManager::onCreate() {
  instance.claim(*this);
  engine().setTimeScale(1);  // a level may have been left in slow motion or paused
  // The order of the tests settles conflicts: TakeToSs beats takeToMm, which beats PlayLevel. On a
  // fresh start all three are false, so the second branch opens the main menu.
  if (GameConstants::TakeToSs) {
    openLevelSelection();
  } else if (!GameConstants::PlayLevel || GameConstants::takeToMm) {
    openMainMenu();
  } else {
    openLevel();
  }
}

void GameManager::onEnable() {
  // The events belong to other classes, not to this object, so the subscriptions are tied to the
  // enabled state: onDisable drops them all together.
  subscriptions_.add<&GameManager::onRewardedVideoAdShownEvent>(AdManager::OnRewardEarned, this);
  subscriptions_.add<&GameManager::OnClaimReward>(DailyRewardManager::OnClaimReward, this);
  subscriptions_.add<&GameManager::onFighterDone>(LevelEndHandler::OnFighterDone, this);
}

void GameManager::onDisable() { subscriptions_.clear(); }

void GameManager::openLevelSelection() {
  sky::log::info("Router: opening the level selection");
  GameConstants::PlayLevel = false;
  if (SoundManager::instance)
    SoundManager::instance->SetSelectionScreenMusic(true);
  else
    sky::log::warn("Router: no sound manager for the selection music");
  // All three routing flags are cleared here, so a leftover takeToMm or PlayLevel cannot steer the
  // next load.
  GameConstants::TakeToSs = false;
  GameConstants::takeToMm = false;
  for (const auto& detail : ssDetails) sky::setActive(detail, true);
}

void GameManager::openMainMenu() {
  sky::log::info("Router: opening the main menu");
  GameConstants::takeToMm = false;
  sky::setActive(mainMenu, true);
}

void GameManager::openLevel() {
  const int level = GameConstants::currentLevel;
  // Checked before anything is switched on, so a bad number does not leave a half-opened level
  // behind the menu.
  if (!levelHandler || !LevelHandler::definitionOf(*levelHandler, level)) {
    // The level selection offers only existing levels; a bad number still must not strand the player.
    sky::log::error("Router: level {} does not exist; opening the main menu instead", level);
    GameConstants::PlayLevel = false;
    openMainMenu();
    return;
  }
  sky::log::info("Router: opening level {}", level);
  GameConstants::PlayLevel = false;
  // The level handler must choose its definition before the gameplay manager reads it,
  // and the gameplay manager must be listening before the first announcement.
  sky::setActive(Environment, true);
  sky::setActive(levelHandler, true);
  sky::setActive(npcManager, true);
  sky::setActive(gpUiManager, true);
  sky::setActive(gpManager, true);
  // Read only now, because the handler chooses its definition once it is switched on above.
  // Without an instance the level counts as a non-fighting one and gets mainCam and character.
  const LevelHandler* handler = LevelHandler::instance.get();
  const bool fighting = handler && handler->state().isFightingLevel;
  if (fighting) {
    sky::setActive(thirdPersonCamera, true);
    sky::setActive(punchingCharacter, true);
  } else {
    sky::setActive(mainCam, true);
    sky::setActive(character, true);
  }
}

void GameManager::onRewardedVideoAdShownEvent() {
  // A copy, because the shared flag is reset before the payout: a LockedLevel reward for level 7
  // still passes 7 on after the flag is back to None. A reward not yet earned is left in place.
  const VideoReward reward = GameConstants::videoReward;
  if (!reward.earned) return;
  GameConstants::videoReward = {};  // paid once, before the payer may leave the scene
  switch (reward.kind) {
    case RewardKind::NextLevelUnlock:
      if (levelEndHandler) levelEndHandler->VideoCompleted();
      break;
    case RewardKind::LockedLevel:
      if (levelSelectionScript) levelSelectionScript->startWatchVideoLevel(reward.level);
      break;
    case RewardKind::Coins:
      if (robotSelectionHandler) robotSelectionHandler->AddCoinsForWatchVideo();
      break;
    case RewardKind::None: break;
  }
}

void GameManager::OnClaimReward() { sky::openUnbidden(dailyAwardDialogue); }

// Any verdict other than KeptForReplay destroys the fighter, unless the handle is already empty,
// as it is after an earlier KeptForReplay.
void GameManager::onFighterDone(FighterAfterLevel after) {
  if (after == FighterAfterLevel::KeptForReplay)
    punchingCharacter = {};  // it stays for the replay; the router just stops pointing at it
  else if (punchingCharacter)
    scene().destroy(*punchingCharacter);
}
