// Level 15, the war dogs: a gang shoots a worker in the street before the rail
// yard and scatters into the street east of it. The robot flies him to the
// ambulance by the second police station; then
// the dogs show up in that street over another man, and once they are down the
// robot flies him out as well.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/trio_stage.h"

void buildTrioRailYard(LevelSite& site) {
  using namespace city_map;
  const glm::vec3 drop = kRailYardDrop.position;
  site.trios.warDogs =
      &level_parts::buildTrio(site, {.cameraEye = {-78, 8, 58},  // down the street from the west
                                     .cameraTarget = {-61, 0.5f, 59},
                                     .shotCivilianYaw = 90,
                                     .runner1 = {{{-61, 0, 58.3f}, {-58, 0, 60}, {-57, 0, 67}}},
                                     .runner2 = {{{-61, 0, 56}, {-58, 0, 57.5f}, {-57, 0, 62}}},
                                     .shooter = {-61.5f, 0, 57.3f},
                                     .hideout = kRailYardHideout.position,
                                     .hideoutYaw = 0,
                                     .gunmen = {{{-2, 0, 3.5f}, {2, 0, 4}, {0, 0, 6}}},
                                     .dropAt = drop,
                                     .ambulanceAt = drop + glm::vec3(6.5f, 0, -1.9f),
                                     .ambulanceYaw = 90,
                                     .victim1 = person_names::kRailYardVictim,
                                     .victim2 = person_names::kRailYardSecondVictim});
}
