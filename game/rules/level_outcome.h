#pragma once
// How a level ends: won, lost or the tutorial finished, decided once. The first
// of the three to come sets the cross-scene latch (levelComplete or
// levelFailed) and does its bookkeeping on the save; every later one, of any
// kind, changes nothing until the next level starts.
//
//   won: the next simple level is unlocked when this was the highest one, and
//        the reward is paid;
//   tutorial finished: the same with the tutorial's reward, and no last level
//        to stop the unlock;
//   lost: one more failure counted; every second failure since the game started
//        offers to unlock the next level for a video, when the level lost is the
//        highest unlocked and not the last simple one.
//
// Why a level is lost is recorded when it happens (the robot destroyed comes
// before its wreck has burnt out); a loss shows the last reason recorded.

#include "platform/prefs.h"
#include "state/game_constants.h"

class LevelOutcome {
 public:
  LevelOutcome() = default;
  explicit LevelOutcome(int level) : level_(level) {}

  // A new level: neither won nor lost.
  void start();
  bool decided() const;

  void recordReason(FailureReason reason);

  // Each returns false, and changes nothing, once the level is decided.
  bool win(sky::Prefs& prefs);
  bool finishTutorial(sky::Prefs& prefs);
  bool lose();

  // After a loss: whether the level-fail screen offers the video unlock.
  bool offersVideoUnlock(const sky::Prefs& prefs) const;

 private:
  int level_ = 0;
};
