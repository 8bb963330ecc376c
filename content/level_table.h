#pragma once
// The game's 22 levels: kind, objective, where the robot starts, where the
// person to rescue waits, how many must fall, and the content of the levels
// built with their own scenes. The level container's child N is level N.
//
//   0 tutorial (no kind)   1 shooting     2-7 rescue     8-10 dual
//   11 fighting            12-16 dual     17-20 shooting in waves (robot battles)
//   21 rescue
// Levels above 10 are contracts: always open, no level timer.

#include <glm/glm.hpp>
#include <span>

#include "content/levels/level_site.h"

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
  int enemies = 0;  // fighting levels
  void (*content)(LevelSite&) = nullptr;
};

inline constexpr int kLevelCount = 22;

std::span<const LevelEntry> levelTable();
