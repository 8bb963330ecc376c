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
      &level_parts::buildTrio(site, {.cameraEye = {-56, 7, 59},
                                     .cameraTarget = {-65, 1, 66.5f},
                                     .shotCivilian = {-65.2f, kKerb, 66.5f},
                                     .shotCivilianYaw = 90,
                                     .runner1 = {{{-61, kKerb, 67.8f}, {-58, 0, 68}, {-57, 0, 71}}},
                                     .runner2 = {{{-61, kKerb, 65.2f}, {-58, 0, 64.5f}, {-57, 0, 61}}},
                                     .shooter = {-61.5f, kKerb, 66.8f},
                                     .hideout = kRailYardHideout.position,
                                     .hideoutYaw = 0,
                                     .gunmen = {{{-2, 0, 3.5f}, {2, 0, 4}, {0, 0, 6}}},
                                     .dropAt = drop,
                                     .ambulanceAt = drop + glm::vec3(6.5f, 0, -1.9f),
                                     .ambulanceYaw = 90,
                                     .victim1 = person_names::kRailYardVictim,
                                     .victim2 = person_names::kRailYardSecondVictim});
}
