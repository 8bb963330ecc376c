// Level 16, the killing spree: gunmen open fire among the market stalls and
// run east down the street. The robot flies the shopper they hit to the
// ambulance on the main avenue; then the killers stand over a last victim in
// the park round the corner, and once they are down the robot flies that one
// to the avenue too.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/trio_stage.h"

void buildTrioMarket(LevelSite& site) {
  using namespace city_map;
  const glm::vec3 drop = kMarketDrop.position;
  site.trios.killingSpree = &level_parts::buildTrio(
      // High over the street's west end, watching the gang run for the park.
      site, {.cameraEye = {-58, 11, 47},
             .cameraTarget = {-37, 0.5f, 34.5f},
             .shotCivilianYaw = 90,
             .runner1 = {{{-42.5f, 0, 39.5f}, {-37, 0, 37.5f}, {-33, kKerb, 33}}},
             .runner2 = {{{-42.5f, 0, 36.5f}, {-38, 0, 35}, {-35, kKerb, 31}}},
             .shooter = {-43, 0, 38.6f},
             .hideout = kPark.position,
             .hideoutYaw = 0,  // between the park's trees
             .gunmen = {{{-2, 0, 3}, {2, 0, 3.5f}, {0, 0, 5}}},
             .dropAt = drop,
             .ambulanceAt = drop + glm::vec3(3.4f, 0, 6.2f),
             .ambulanceYaw = 0,
             .victim1 = person_names::kMarketVictim,
             .victim2 = person_names::kMarketSecondVictim});
}
