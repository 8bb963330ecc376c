#pragma once
// The game's 22 levels: kind, objective, where the robot starts, where the
// person to rescue waits, how many must fall, and the content of the levels
// built with their own scenes. The level container's child N is level N.
//
//   0 tutorial (no kind)   1 shooting     2-7 rescue     8-10 dual
//   11 fighting            12-16 dual     17-20 shooting in waves (robot battles)
//   21 rescue
// Levels above 10 are contracts: always open, no level timer.
//
// Beside the kind, a row holds what the game's code asks of a level: the heist
// whose pick-up stage its last kill opens (or the criminal trio it runs), how its
// heist opens, the tune of its heist cut-scene, the people its pick-up swaps
// (named as the scene names them; a level may lift a person another level's
// scene makes), and the city traffic it clears out of its way.

#include <array>
#include <glm/glm.hpp>
#include <span>

#include "content/levels/level_site.h"
#include "missions/battle_kind.h"
#include "missions/heist_kind.h"
#include "missions/hiest_handler.h"
#include "missions/trio_kind.h"
#include "world/traffic_handler.h"

// The people a level's pick-up swaps, by their names in the gameplay scene: up
// to two lying at the spot, and the one the robot then holds.
struct LevelPeople {
  std::array<const char*, 2> lying{};
  const char* carried = nullptr;
  const char* note = nullptr;  // a debug line written at the swap
};

struct LevelEntry {
  bool shooting = false;
  bool rescue = false;
  bool dual = false;
  bool fighting = false;
  bool waves = false;        // kills come in waves from a robot battle
  bool halvesTimer = false;  // the level clock drains at half the rate
  const char* objective = "";
  glm::vec3 start{0.0f};
  glm::vec3 lookAt{0.0f};  // the robot starts facing this point (the mission)
  glm::vec3 pickUp{0.0f};  // rescue and dual levels
  float pickUpYaw = 0;     // the way the robot faces the person, degrees from +z towards +x
  int criminals = 0;
  int enemies = 0;                          // fighting levels
  int waveCoins = 0;                        // robot battles: the coins each cleared wave pays
  HeistKind rescueStage = HeistKind::None;  // dual levels: the heist whose pick-up stage the last kill opens
  TrioKind trio = TrioKind::None;
  BattleKind battle = BattleKind::None;  // robot battles: the battle that sends its waves           // trio
                                         // levels: the criminal trio that runs the level
  HeistOpening heistOpening = HeistOpening::OfficerShot;
  HiestHandler::Tune cutSceneTune = HiestHandler::kUsualTune;
  LevelPeople people{};
  void (*content)(LevelSite&) = nullptr;
  TrafficThinning traffic{};  // cars by their place in the scene's traffic
};

inline constexpr int kLevelCount = 22;
// The level whose carried person is hidden when the robot leaves a picking
// position, whichever level is played (the criminal trios hand over there).
inline constexpr int kHiddenOnLeavingLevel = 14;
static_assert(kHiddenOnLeavingLevel < kLevelCount);

std::span<const LevelEntry> levelTable();
