#include "menus/daily_award_handler.h"

#include "audio/sound_manager.h"
#include "menus/daily_reward_manager.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "state/progress.h"

void DailyAwardHandler::ClaimAwardClicked() {
  // A tap that reaches the dialog after it closed pays nothing.
  if (!isActiveAndEnabled()) return;
  SoundManager::click();
  if (SoundManager::instance) SoundManager::instance->PlayClaimRewardSound();
  sky::Prefs& prefs = engine().prefs();
  // Only a waiting award pays, and it stops waiting before the coins go on: a crash between the
  // two writes costs the award rather than paying it twice.
  if (DailyRewardManager::awardWaiting(prefs)) {
    DailyRewardManager::setAwardWaiting(prefs, false);
    Progress(prefs).addCoins(Progress::kDailyAwardReward);
  }
  gameObject().setActive(false);
}

void DailyAwardHandler::playStampSound() {
  if (SoundManager::instance) SoundManager::instance->PlayStampSound();
}

void DailyAwardHandler::playScrollSound() {
  if (SoundManager::instance) SoundManager::instance->PlayScrollSound();
}

bool DailyAwardHandler::onMessage(std::string_view name) {
  if (name == "playStampSound") {
    playStampSound();
    return true;
  }
  if (name == "playScrollSound") {
    playScrollSound();
    return true;
  }
  return false;
}

void DailyAwardHandler::onEnable() {
  sky::Animation* opening = gameObject().get<sky::Animation>();
  if (!opening) return;
  opening->stop();
  opening->play();
  opening->update(0);  // the first pose before the first frame draws
}
