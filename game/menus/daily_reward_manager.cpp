#include "menus/daily_reward_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"

namespace {

constexpr const char* kMomentKey = "sysString";
constexpr const char* kDurationKey = "differnce";

}  // namespace

stored_time::Moment DailyRewardManager::now() const { return clock ? clock() : stored_time::systemNow(); }

void DailyRewardManager::onCreate() {
  sky::Prefs& prefs = engine().prefs();
  if (prefs.getInt(MyPlayerPrefs::playingForTheFirstTime, 0) == 0) {
    prefs.setInt(MyPlayerPrefs::playingForTheFirstTime, 1);
    state_->awardDue = true;
  }
  if (!GameConstants::adjustTimer) {
    GameConstants::adjustTimer = true;
    GameConstants::gameStartTime = stored_time::packMoment(now());
  }

  const stored_time::Moment currentDate = now();
  const stored_time::Moment oldDate = stored_time::readMoment(prefs, kMomentKey, currentDate);
  const TimeSpan gap = currentDate - oldDate;
  GameConstants::difference =
      stored_time::saturatingAdd(stored_time::readDuration(prefs, kDurationKey, gap), gap);
  if (stored_time::wholeDays(GameConstants::difference) < 1) return;

  sky::log::info("Daily award: a whole day of play time has built up");
  GameConstants::difference = TimeSpan::zero();
  state_->awardDue = true;
  SetDetails();
}

void DailyRewardManager::onEnable() {
  if (state_->awardDue && !isSequenceRunning("ShowDailyAward"))
    startSequence("ShowDailyAward", ShowDailyAward());
}

void DailyRewardManager::SetDetails() {
  const stored_time::Moment currentDate = now();
  const auto started = stored_time::unpackMoment(GameConstants::gameStartTime);
  if (!started)
    sky::log::warn("Daily award: the game's start time {} is not a moment; counting from now",
                   GameConstants::gameStartTime);
  GameConstants::difference =
      stored_time::saturatingAdd(GameConstants::difference, currentDate - started.value_or(currentDate));

  sky::Prefs& prefs = engine().prefs();
  prefs.setString(kMomentKey, stored_time::formatMoment(currentDate));
  prefs.setString(kDurationKey, stored_time::formatDuration(GameConstants::difference));
}

sky::Sequence DailyRewardManager::ShowDailyAward() {
  co_await sky::wait(kAnnounceDelay);
  // Kept due when nothing listens yet, so the award is offered the next time the manager is on.
  if (OnClaimReward.handlerCount() == 0) {
    sky::log::warn("Daily award: an award is due but nothing opens its dialog");
    co_return;
  }
  state_->awardDue = false;
  OnClaimReward.raise();
}
