#pragma once
// Cross-scene flags: what one load of the gameplay scene leaves for the next.
// Kept in memory for the whole run, never saved. Menus write a flag, then
// reload the gameplay scene; its router and the level set-up read it.

#include <chrono>
#include <cstdint>
#include <ratio>

// The platform's time span: ticks of 100 ns.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct GameConstants {
  static inline int currentLevel = 0;
  static constexpr int TotalLevels = 10;  // highest simple level; contract levels are numbered above it
  static inline bool PlayLevel = false;
  static inline bool TakeToSs = false;
  static inline bool takeToMm = false;
  static inline bool isWatchVideoLevel = false;
  static inline bool levelComplete = false;
  static inline bool levelFailed = false;
  static inline int currentRobot = 0;
  static inline bool addCoins = false;
  static inline bool unlockNextLevel = false;
  static inline int reasonOfFailure = 0;  // 0 the level timer ran out, 1 the robot was destroyed
  static inline bool isShowingWarning = false;
  static inline int levelFailCount = 0;
  static inline bool shield_check = false;
  static inline bool flying_check = false;
  static inline int64_t gameStartTime = 0;
  static inline TimeSpan difference{0};
  static inline bool adjustTimer = false;

  // Back to the values of a fresh start of the application (tests start each case here).
  static void reset();
};
