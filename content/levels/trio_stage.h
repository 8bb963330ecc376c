#pragma once
// A criminal trio's level, laid out from a few places: the gang shoots a
// civilian and runs off in front of the cut-scene camera; the robot carries the
// victim to the drop spot; the screen fades and the second victim appears at
// the gang's hideout with the three gunmen over them; once they are down the
// robot lifts that victim and brings them to the same place as the first.
// The first victim's pick-up is the level's own, from its definition.

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "content/levels/level_site.h"
#include "missions/trios_level_handler.h"

namespace level_parts {

struct TrioLayout {
  glm::vec3 cameraEye, cameraTarget;
  // The staged shooting: the civilian hit where the first victim then lies
  // (facing shotCivilianYaw), and the two runners' ways off (the third gunman
  // stands and fires).
  float shotCivilianYaw = 0;
  std::array<glm::vec3, 3> runner1, runner2;
  glm::vec3 shooter;
  // The gang's hideout: the second victim lies at `hideout`, the robot lands
  // facing them from `hideoutYaw`; the gunmen stand round at these offsets.
  glm::vec3 hideout;
  float hideoutYaw = 0;
  std::array<glm::vec3, 3> gunmen;
  // Where both victims are set down, and where an ambulance waits there (its nose towards ambulanceYaw).
  glm::vec3 dropAt;
  std::optional<glm::vec3> ambulanceAt{};
  float ambulanceYaw = 0;
  const char* victim1 = nullptr;  // the lying victims' names, as the level table names them
  const char* victim2 = nullptr;
};

// Builds the level on `site` and hands its trio handler to the gameplay
// manager's slot for the level's kind.
TriosLevelHandler& buildTrio(LevelSite& site, const TrioLayout& layout);

}  // namespace level_parts
