#pragma once
// Keeps the play time built up toward the next daily award across starts of
// the game and announces a due award on OnClaimReward; the router opens the
// award dialog on it.
//
// Each time the manager is created (it sits under the main menu, so when the
// menu first opens in a scene) it adds the gap since the last save to the
// built-up time. A whole day built up is an award: the time restarts from zero
// and is saved at once. The very first start of the game is an award as well.
// An award is announced a second after the check, only to a listener; if the
// manager is switched off before that, or nothing listens, the award stays due
// and is announced a second after the manager is next switched on. SetDetails saves the built-up time and the
// moment, also when the game quits.
//
// The saved moment ("sysString") and time ("differnce") are read back in the
// forms of state/stored_time.h; a damaged one reads as if the game had only
// just been saved, with a warning.

#include <functional>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/sequence.h"
#include "state/stored_time.h"

class DailyRewardManager : public sky::Component {
 public:
  using ClaimReward = sky::Channel<>;
  static inline ClaimReward OnClaimReward{"DailyRewardManager.OnClaimReward"};

  static constexpr double kAnnounceDelay = 1;  // seconds of game time after the check

  // Where the manager reads the time: the device's clock; tests set their own.
  std::function<stored_time::Moment()> clock = stored_time::systemNow;

  // Adds the time since the game started to the built-up time and saves it with the moment.
  void SetDetails();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onApplicationQuit() override { SetDetails(); }

 private:
  struct State {
    bool awardDue = false;  // found due, not yet announced
  };

  stored_time::Moment now() const;
  sky::Sequence ShowDailyAward();

  sky::Fresh<State> state_;
};
