#pragma once
// What each level is: kind, objective, where the hero starts, where the person
// to rescue waits, how many must fall. The level container's child N is level N.

#include <glm/glm.hpp>
#include <vector>

struct LevelEntry {
  bool shooting = false;
  bool rescue = false;
  bool dual = false;
  bool fighting = false;
  const char* objective = "";
  glm::vec3 start{0.0f};
  glm::vec3 pickUp{0.0f};
  int criminals = 0;
  int enemies = 0;
};

const std::vector<LevelEntry>& levelTable();
