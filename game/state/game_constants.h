#pragma once
// Cross-scene flags: what one load of the gameplay scene leaves for the next.
// Kept in memory for the whole run, never saved, untouched by scene loads:
// menus write a flag, then reload the gameplay scene; its router, the level
// set-up and the gameplay parts read it. Each flag names who writes it and who
// reads it; the values in `Flags` are those of a fresh start of the game.

#include <chrono>
#include <cstdint>
#include <ratio>

#include "state/level_numbers.h"

// The platform's time span: ticks of 100 ns.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Why a level was lost. The flag keeps it as its number, which also indexes the
// level-fail screen's reason panels: never renumber.
enum class FailureReason : int { TimeRanOut = 0, RobotDestroyed = 1 };

// The rewards a player can watch a video for.
enum class RewardKind : int {
  None = 0,
  Coins,            // the robot selection's WATCH VIDEO +100
  LockedLevel,      // the level selection's WATCH TO PLAY: that locked level, played once
  NextLevelUnlock,  // the level-fail screen's offer: the next level unlocked, then Next
};

// The reward of the rewarded video on screen.
struct VideoReward {
  RewardKind kind = RewardKind::None;
  int level = 0;        // LockedLevel: the level the video opens
  bool earned = false;  // watched to its end and not yet paid

  bool operator==(const VideoReward&) const = default;
};

// The one list of the cross-scene flags and their values at start-up.
struct CrossSceneFlags {
  // The level being played or about to be played; also its index under the level container.
  //   written by: level selection (card, watch-video start), level end Next (+1 up to TotalLevels), --level
  //   read by: router, level handler, HUD, level end
  int currentLevel = 0;
  // The next load of the gameplay scene starts `currentLevel`.
  //   written by: robot selection Select, level end Next and Restart, --level; router clears it
  //   read by: router
  bool PlayLevel = false;
  // The next load opens the level selection; checked before every other routing flag.
  //   written by: level end Next; router and Next after a watch-video level clear it
  //   read by: router
  bool TakeToSs = false;
  // The next load opens the main menu even if PlayLevel is set.
  //   written by: level end Next after a watch-video level; router clears it
  //   read by: router
  bool takeToMm = false;
  // The level was opened from a locked card with a rewarded video; it does not lead on.
  //   written by: level selection watch-video start (cards, robot selection Back, Next clear it)
  //   read by: level end Next
  bool isWatchVideoLevel = false;
  // The level has been won: one half of the end-of-level latch.
  //   written by: the level's outcome, for the HUD's level-complete and tutorial-end screens;
  //               cleared when the HUD starts a level
  //   read by: the level's outcome, HUD pause, hero damage
  bool levelComplete = false;
  // The level has been lost: the other half of the latch.
  //   written by: the level's outcome, for the HUD's level-fail screen; cleared when the HUD starts a level
  //   read by: the level's outcome, HUD pause, hero damage
  bool levelFailed = false;
  // The robot chosen for play, 0 to 4.
  //   written by: robot selection Select
  //   read by: gameplay manager (the robot's texture)
  int currentRobot = 0;
  // What the one rewarded video on screen pays once it is watched to its end, bound to that
  // video alone: a tap that shows nothing owes nothing, and a scene load does not lose it.
  //   written by: the ad manager (set when the video shows, cleared when it closes unwatched,
  //               earned when it is watched); router clears it when it pays
  //   read by: router reward routing
  VideoReward videoReward{};
  // Why the level was lost: a FailureReason's number (0 the level timer ran out, 1 the
  // robot was destroyed); written through GameConstants::setFailureReason.
  //   written by: the level's outcome, for the HUD's timer and health bar
  //   read by: HUD level-fail dialog
  int reasonOfFailure = 0;
  // The low-health warning is running.
  //   written by: gameplay manager ShowWarning and CancelWarning; HUD clears it on death, pause, level end
  //   read by: gameplay manager warning sequence
  bool isShowingWarning = false;
  // Levels lost since the game started.
  //   written by: the level's outcome, for the HUD's level-fail screen (+1)
  //   read by: the level's outcome (the watch-video unlock is offered on even counts)
  int levelFailCount = 0;
  // The robot's shield is up.
  //   written by: HUD shield button and shield bar
  //   read by: enemy fire
  bool shield_check = false;
  // Inverted by each press of the fly button.
  //   written by: HUD fly button
  //   read by: nobody
  bool flying_check = false;
  // The moment `difference` is counted up to, as the platform's packed date-time: the
  // first daily-award check of the run, then each save of the award's time.
  //   written by: daily reward manager
  //   read by: daily reward manager
  int64_t gameStartTime = 0;
  // Time gathered toward the next daily award, never below zero.
  //   written by: daily reward manager
  //   read by: daily reward manager
  TimeSpan difference{0};
  // gameStartTime has been taken in this run.
  //   written by: daily reward manager
  //   read by: daily reward manager
  bool adjustTimer = false;
  // A daily award has fallen due in this run: one per start of the game, however the clock moves.
  //   written by: daily reward manager
  //   read by: daily reward manager
  bool dailyAwardGiven = false;

  bool operator==(const CrossSceneFlags&) const = default;
};

struct GameConstants {
  // Highest simple level; simple levels are unlocked one by one. Contract levels are
  // numbered above it and are always playable.
  static constexpr int TotalLevels = kSimpleLevels;

  using Flags = CrossSceneFlags;

  // The flags of this run. The names below are the ones the game uses.
  static inline Flags flags{};

  static inline int& currentLevel = flags.currentLevel;
  static inline bool& PlayLevel = flags.PlayLevel;
  static inline bool& TakeToSs = flags.TakeToSs;
  static inline bool& takeToMm = flags.takeToMm;
  static inline bool& isWatchVideoLevel = flags.isWatchVideoLevel;
  static inline bool& levelComplete = flags.levelComplete;
  static inline bool& levelFailed = flags.levelFailed;
  static inline int& currentRobot = flags.currentRobot;
  static inline VideoReward& videoReward = flags.videoReward;
  static inline int& reasonOfFailure = flags.reasonOfFailure;
  static inline bool& isShowingWarning = flags.isShowingWarning;
  static inline int& levelFailCount = flags.levelFailCount;
  static inline bool& shield_check = flags.shield_check;
  static inline bool& flying_check = flags.flying_check;
  static inline int64_t& gameStartTime = flags.gameStartTime;
  static inline TimeSpan& difference = flags.difference;
  static inline bool& adjustTimer = flags.adjustTimer;
  static inline bool& dailyAwardGiven = flags.dailyAwardGiven;

  // The one place a failure reason turns into the number the flag keeps.
  static void setFailureReason(FailureReason reason) { reasonOfFailure = static_cast<int>(reason); }

  // Back to the values of a fresh start of the game (tests start each case here).
  static void reset() { flags = Flags{}; }
};
