// Level 14, criminals on the loose: three gunmen shoot a woman by the plaza's
// fountain and break away west. The robot flies her to the hospital's door;
// then the gang turns up in the street beside the plaza with a second
// victim, and once they are down the robot flies that one to the hospital too.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/trio_stage.h"

void buildTrioPlaza(LevelSite& site) {
  using namespace city_map;
  site.trios.criminalOnLoose = &level_parts::buildTrio(
      site, {.cameraEye = {35, 6, 37},
             .cameraTarget = {27, 1, 45},
             .shotCivilianYaw = 90,
             .runner1 = {{{32, kKerb, 46}, {31.5f, kKerb, 51}, {20, 0, 51}}},  // round the fountain
             .runner2 = {{{31, kKerb, 42}, {25, kKerb, 41.8f}, {20, 0, 44}}},
             .shooter = {31.5f, kKerb, 43.5f},
             .hideout = kPlazaHideout.position,
             .hideoutYaw = 0,
             .gunmen = {{{-2, 0, 3.5f}, {2, 0, 4}, {0, 0, 6}}},
             .dropAt = kPlazaDrop.position,  // at the hospital's door
             .victim1 = person_names::kPlazaVictim,
             .victim2 = person_names::kPlazaSecondVictim});
}
