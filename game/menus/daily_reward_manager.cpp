#include "menus/daily_reward_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"

namespace {

constexpr const char* kMomentKey = "sysString";
constexpr const char* kDurationKey = "differnce";

// The time from `from` to `to`; a clock that went back counts as none.
TimeSpan forwardGap(stored_time::Moment from, stored_time::Moment to) {
  const TimeSpan gap = to - from;
  if (gap >= TimeSpan::zero()) return gap;
  sky::log::warn("Daily award: the clock is {} behind the last count; counting no time for it",
                 stored_time::formatDuration(-gap));
  return TimeSpan::zero();
}

// The built-up time of the last save; a negative one, left by an older build after the clock was
// set back, reads as none.
TimeSpan savedBuiltUp(const sky::Prefs& prefs) {
  const TimeSpan built = stored_time::readDuration(prefs, kDurationKey, TimeSpan::zero());
  if (built >= TimeSpan::zero()) return built;
  sky::log::warn("Daily award: the saved time {} is below zero; counting from none",
                 stored_time::formatDuration(built));
  return TimeSpan::zero();
}

}  // namespace

bool DailyRewardManager::awardWaiting(const sky::Prefs& prefs) {
  return prefs.getInt(MyPlayerPrefs::dailyAwardPending, 0) == 1;
}

void DailyRewardManager::setAwardWaiting(sky::Prefs& prefs, bool waiting) {
  prefs.setInt(MyPlayerPrefs::dailyAwardPending, waiting ? 1 : 0);
}

stored_time::Moment DailyRewardManager::now() const { return clock ? clock() : stored_time::systemNow(); }

void DailyRewardManager::onCreate() {
  sky::Prefs& prefs = engine().prefs();
  if (prefs.getInt(MyPlayerPrefs::playingForTheFirstTime, 0) == 0) {
    // Waiting before it is marked offered, so no moment leaves the first award unsaved.
    setAwardWaiting(prefs, true);
    prefs.setInt(MyPlayerPrefs::playingForTheFirstTime, 1);
    GameConstants::dailyAwardGiven = true;
  }

  const stored_time::Moment currentDate = now();
  if (GameConstants::adjustTimer) {
    countUpTo(currentDate);
  } else {
    // The first check of this run: what was built up until the last save, and the gap since.
    GameConstants::adjustTimer = true;
    const stored_time::Moment oldDate = stored_time::readMoment(prefs, kMomentKey, currentDate);
    GameConstants::difference =
        stored_time::saturatingAdd(savedBuiltUp(prefs), forwardGap(oldDate, currentDate));
    GameConstants::gameStartTime = stored_time::packMoment(currentDate);
  }
  if (stored_time::wholeDays(GameConstants::difference) < 1 || GameConstants::dailyAwardGiven ||
      awardWaiting(prefs))
    return;

  sky::log::info("Daily award: a whole day has built up");
  setAwardWaiting(prefs, true);
  GameConstants::dailyAwardGiven = true;
  GameConstants::difference = TimeSpan::zero();
  SetDetails();
}

void DailyRewardManager::onEnable() {
  if (awardWaiting(engine().prefs()) && !isSequenceRunning("ShowDailyAward"))
    startSequence("ShowDailyAward", ShowDailyAward());
}

void DailyRewardManager::countUpTo(stored_time::Moment currentDate) {
  const auto counted = stored_time::unpackMoment(GameConstants::gameStartTime);
  if (!counted)
    sky::log::warn("Daily award: the last count's moment {} is not a moment; counting from now",
                   GameConstants::gameStartTime);
  GameConstants::difference = stored_time::saturatingAdd(
      GameConstants::difference, forwardGap(counted.value_or(currentDate), currentDate));
  GameConstants::gameStartTime = stored_time::packMoment(currentDate);
}

void DailyRewardManager::SetDetails() {
  const stored_time::Moment currentDate = now();
  countUpTo(currentDate);
  sky::Prefs& prefs = engine().prefs();
  prefs.setString(kMomentKey, stored_time::formatMoment(currentDate));
  prefs.setString(kDurationKey, stored_time::formatDuration(GameConstants::difference));
}

sky::Sequence DailyRewardManager::ShowDailyAward() {
  co_await sky::wait(kAnnounceDelay);
  // Nothing listening yet: the award keeps waiting for the next time the menu opens.
  if (OnClaimReward.handlerCount() == 0) {
    sky::log::warn("Daily award: an award is due but nothing opens its dialog");
    co_return;
  }
  if (awardWaiting(engine().prefs())) OnClaimReward.raise();
}
