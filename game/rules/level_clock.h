#pragma once
// The level's clock: the share of the timer bar still left, drained by every
// second of play. The level itself may halve the drain, and so may the player's
// bought extra time (the saved doubleTime); the two halvings add up to a
// quarter. A level without a clock (a contract) never drains and never runs out.

#include <optional>

#include "state/game_constants.h"

class LevelClock {
 public:
  struct Settings {
    float share = 1;               // of the bar, at the start
    float drainPerSecond = 0.01f;  // share of the full bar, before halving
    bool halvedByLevel = false;
    bool halvedBySave = false;
    bool runs = true;  // false: the level has no clock
  };

  LevelClock() : LevelClock(Settings{.runs = false}) {}
  explicit LevelClock(const Settings& settings);

  // `dt` seconds of play. Once the bar is empty every tick reports why the level is lost.
  std::optional<FailureReason> tick(float dt);

  float share() const { return share_; }
  bool runs() const { return runs_; }
  // Whole seconds left, rounded up; none while the clock does not drain.
  std::optional<int> secondsLeft() const;

 private:
  float share_;
  float drain_;
  bool runs_;
};
