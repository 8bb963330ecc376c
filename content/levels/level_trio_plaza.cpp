// Level 14, criminals on the loose: three gunmen shoot a woman by the plaza's
// fountain and break away west. The robot flies her to the ambulance at the
// hospital; then the gang turns up in the street beside the plaza with a second
// victim, and once they are down the robot flies that one to the ambulance too.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/trio_stage.h"

void buildTrioPlaza(LevelSite& site) {
  using namespace city_map;
  const glm::vec3 drop = kPlazaDrop.position;
  site.trios.criminalOnLoose = &level_parts::buildTrio(
      site, {.cameraEye = {35, 6, 37},
             .cameraTarget = {27, 1, 45},
             .shotCivilian = {27.2f, kKerb, 44},
             .shotCivilianYaw = 90,
             .runner1 = {{{32, kKerb, 46}, {31.5f, kKerb, 51}, {20, 0, 51}}},  // round the fountain
             .runner2 = {{{31, kKerb, 42.5f}, {25, kKerb, 42.2f}, {20, 0, 44}}},
             .shooter = {31.5f, kKerb, 44.5f},
             .hideout = kPlazaHideout.position,
             .hideoutYaw = 0,
             .gunmen = {{{-2, 0, 3.5f}, {2, 0, 4}, {0, 0, 6}}},
             .dropAt = drop,
             .ambulanceAt = drop + glm::vec3(2.9f, 0, 5),
             .ambulanceYaw = 180,
             .victim1 = person_names::kPlazaVictim,
             .victim2 = person_names::kPlazaSecondVictim});
}
