#pragma once
// Keeps the time built up toward the next daily award across starts of the
// game and announces a due award on OnClaimReward; the router opens the award
// dialog on it.
//
// Each time the manager is created (it sits under the main menu, so when the
// menu first opens in a scene) it counts the time since it last counted: at the
// first check of a run, the gap since the last save; later, the time since the
// previous check or save. Every stretch of time is counted once, and a clock set
// back counts as no time, with a log line, so it never eats into what is built
// up. A whole day built up is an award: the count restarts from zero and the
// award is saved as waiting ("dailyAwardPending") at once. The very first start
// of the game is an award as well. At most one award falls due per start of the
// game, and none while one waits: unclaimed awards do not stack.
//
// A waiting award is announced a second after the manager is switched on, only
// to a listener, each time the main menu opens until CLAIM pays it; tapping
// away, quitting or a crash before that keeps it waiting. SetDetails saves the
// built-up time and the moment, also when the game quits.
//
// The saved moment ("sysString") and time ("differnce") are read back in the
// forms of state/stored_time.h; a damaged one reads as if it were missing, with
// a warning: a missing moment as now, a missing time as none.

#include <functional>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/prefs.h"
#include "platform/sequence.h"
#include "state/stored_time.h"

class DailyRewardManager : public sky::Component {
 public:
  using ClaimReward = sky::Channel<>;
  static inline ClaimReward OnClaimReward{"DailyRewardManager.OnClaimReward"};

  static constexpr double kAnnounceDelay = 1;  // seconds of game time after the menu opens

  // Where the manager reads the time: the device's clock; tests set their own.
  std::function<stored_time::Moment()> clock = stored_time::systemNow;

  // An award has fallen due and has not been claimed yet.
  static bool awardWaiting(const sky::Prefs& prefs);
  static void setAwardWaiting(sky::Prefs& prefs, bool waiting);

  // Counts the time since the last count and saves the built-up time with the moment.
  void SetDetails();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onApplicationQuit() override { SetDetails(); }

 private:
  stored_time::Moment now() const;
  // Adds the time from the last count to `currentDate` and counts from there on.
  void countUpTo(stored_time::Moment currentDate);
  sky::Sequence ShowDailyAward();
};
