/*
 * Holds the fixed data of every level as one compile-time array and hands it out as a read-only
 * view. A row's place in the array is its level number, and the row ties together what the level
 * is played by: its objective text, start and pick-up points, counts, the names of its people and
 * the build function that fills its scene. Positions are worked out from the city map's places and
 * crossings, so they follow the map when it changes. Small constants ahead of the array hold
 * values that several rows share. Nothing here is written at run time.
 */
#include "content/levels/level_table.h"

#include <array>

#include "content/city/city_map.h"

namespace {

using namespace city_map;

// Adds the offset along the world's axes; a row's pickUpYaw does not turn it. Without an offset
// the result is exactly the place's own position, with no height added. Level 3 passes {-1, 0, 1},
// so its pick-up spot lies one unit towards -x and one towards +z from the roof's position, about
// 4.3 units from the smaller fire that its builder lights at (3.0, 2.6). It has to stay constexpr,
// as the level array calls it while being built at compile time.
constexpr glm::vec3 above(const Place& place, glm::vec3 offset = glm::vec3(0.0f)) {
  return place.position + offset;
}

// The quiet levels keep the first two cars, on their loop far from the mission.
constexpr TrafficThinning kAllButTwoCars{.firstCar = 2, .cars = TrafficThinning::kToTheLast};

// People more than one level lifts or holds.
constexpr LevelPeople kTrappedMan{.lying = {person_names::kTrappedMan},
                                  .carried = person_names::kTrappedManInHand};
// Shared by levels 8 and 11, so a change here reaches both the police station and the park. The
// unqualified name is this pair, while person_names::kWoundedOfficer is only the string inside it.
// People are matched by these strings, so a level's scene has to use the same constants when it
// makes the lying and the held person; a different spelling on either side would still compile.
// The second station's officer has names of his own and does not use this pair.
constexpr LevelPeople kWoundedOfficer{.lying = {person_names::kWoundedOfficer},
                                      .carried = person_names::kWoundedOfficerInHand};
// The hospital road's patient; the man pushed off the roof is held the same way.
constexpr LevelPeople kPatient{.lying = {person_names::kPatient}, .carried = person_names::kPatientInHand};

// A robot battle never ends: each wave it clears pays this much.
constexpr int kBattleWaveCoins = 20;

// Rows are placed by order alone: the numbers in the comments are not checked, so inserting one
// renumbers all later levels. Too many rows fail to compile, but too few leave default rows at the
// end. Fields must keep LevelEntry's declaration order, and omitted ones take its defaults. A yaw
// of 90 faces +x, 180 faces -z and 270 faces -x; builders lay the person 1.3 units ahead to match,
// as level 13 does at +1.3 x, so change both together. Traffic names the cars taken out: firstCar
// 2 with cars 3 removes cars 2, 3 and 4, counting from zero.
constexpr std::array<LevelEntry, kLevelCount> kLevels{{
    /* 0 */ {.objective = "Learn the controls: walk to the marker, then fly to the next one.",
             .start = crossing(6, 1) + glm::vec3(4.5f, kKerb, 4.5f),
             .lookAt = above(kQuietSquare),
             .content = buildTutorial,
             .traffic = kAllButTwoCars},
    /* 1 */
    {.shooting = true,
     .objective = "Robbers are breaking into the ATM on the shopping street. Bring down all five.",
     .start = crossing(4, 2),
     .lookAt = above(kAtm),
     .criminals = 5,
     .content = buildAtmHeist},
    /* 2 */
    {.rescue = true,
     .objective = "Kidnappers dumped a man in the side street. Fly him to safety.",
     .start = crossing(4, 1),
     .lookAt = above(kSideStreet),
     .pickUp = above(kSideStreet),
     .pickUpYaw = 90,
     .people = {.lying = {person_names::kKidnappedMan},
                .carried = person_names::kKidnappedManInHand,
                .note = "lying 2"},
     .content = buildKidnapped,
     .traffic = {.firstCar = 0, .cars = 2}},
    /* 3 */
    {.rescue = true,
     .objective = "A man is trapped on the burning roof. Land beside him and fly him down to the ambulance.",
     .start = crossing(5, 3),
     .lookAt = above(kRooftopFire),
     .pickUp = above(kRooftopFire, {-1, 0, 1}),
     .pickUpYaw = 180,
     .cutSceneTune = &SoundManager::SetCutScene6,
     .people = kTrappedMan,
     .content = buildRooftopFire},
    /* 4 */
    {.rescue = true,
     .objective = "Cars blew up at the crossroads. Carry the injured driver to safety.",
     .start = crossing(3, 4),
     .lookAt = above(kCrossroads),
     .pickUp = above(kCrossroadsPickUp),  // down the road from the wreck
     .pickUpYaw = 270,
     // The robot holds him as it holds the man from the burning roof.
     .people = {.lying = {person_names::kInjuredDriver}, .carried = person_names::kTrappedManInHand},
     .content = buildCrossroadsBlast,
     .traffic = {.firstCar = 3, .cars = 1}},
    /* 5 */
    {.rescue = true,
     .objective = "A car hit a man on the zebra crossing. Fly him to the ambulance down the street.",
     .start = crossing(3, 2),  // round the corner, out of the opening's view
     .lookAt = above(kPedestrianCrossing),
     .pickUp = above(kPedestrianCrossing, {0, 0, -4}),  // clear of the car that hit him
     .pickUpYaw = 323,
     .cutSceneTune = &SoundManager::SetCutScene8,
     .people = {.lying = {person_names::kHitWalker},
                .carried = person_names::kHitWalkerInHand,
                .note = "lying 1"},
     .content = buildPersonHit},
    /* 6 */
    {.rescue = true,
     .objective = "The ambulance is stuck on the hospital road. Fly the patient in yourself.",
     .start = crossing(6, 4),
     .lookAt = above(kHospitalRoad),
     .pickUp = above(kHospitalRoad),
     .people = kPatient,
     .content = buildAmbulance,
     .traffic = {.firstCar = 2, .cars = 3}},
    /* 7 */
    {.rescue = true,
     .objective = "A man was pushed off the roof over the avenue. Fly him to the ambulance up the avenue.",
     .start = crossing(4, 4),
     .lookAt = above(kRoofEdge),
     .pickUp = {crossing(4, 0).x + 1.2f, 0, kRoofEdge.position.z},  // in the avenue below the edge
     .pickUpYaw = 90,
     .cutSceneTune = &SoundManager::SetCutScene7,
     .people = {.lying = {person_names::kPushedMan}, .carried = person_names::kPatientInHand},
     .content = buildRoofPush},
    /* 8 */
    {.dual = true,
     .objective = "Gunmen stormed the police station and shot an officer. Bring down all four, then fly the "
                  "officer to the hospital.",
     .start = crossing(6, 6),  // the street before the yard's gate
     .lookAt = above(kPoliceStationYard),
     .pickUp = above(kPoliceStationYard),
     .pickUpYaw = 90,
     .criminals = 4,
     .rescueStage = HeistKind::Police,
     .cutSceneTune = &SoundManager::SetCutScene7,
     .people = kWoundedOfficer,
     .content = buildPoliceHeist},
    /* 9 */
    {.dual = true,
     .objective =
         "Gunmen broke into the second police station and shot an officer. Bring down all four, then "
         "fly the officer to the ambulance before the station.",
     .start = crossing(3, 7),  // the crossing at the station's corner
     .lookAt = above(kSecondPoliceStationYard),
     .pickUp = above(kSecondPoliceStationGate),  // where the officer fell, before the gate
     .pickUpYaw = 270,
     .criminals = 4,
     .rescueStage = HeistKind::Police,
     .people = {.lying = {person_names::kSecondStationOfficer},
                .carried = person_names::kSecondStationOfficerInHand},
     .content = buildSecondStation,
     .traffic = kAllButTwoCars},
    /* 10 */
    {.dual = true,
     .objective =
         "Thieves are looting the museum and shot its guard. Bring down all four, then fly the guard "
         "to the ambulance down the street.",
     .start = crossing(2, 4),
     .lookAt = above(kMuseumForecourt),
     .pickUp = above(kMuseumForecourt),
     .pickUpYaw = 90,
     .criminals = 4,
     .rescueStage = HeistKind::Museum,
     .people = {.lying = {person_names::kMuseumGuard}, .carried = person_names::kMuseumGuardInHand},
     .content = buildMuseumHeist,
     .traffic = {.civilians = true}},
    /* 11 */
    {.fighting = true,
     .objective = "Thugs are beating a man in the park. Fight them hand to hand.",
     .start = crossing(2, 5),
     .lookAt = above(kPark),
     .enemies = 2,
     .cutSceneTune = &SoundManager::SetCutScene6,
     .people = kWoundedOfficer,
     .content = buildParkFight},
    /* 12 */
    {.dual = true,
     .objective = "Contract: gunmen hold the main avenue. Bring down all four, then fly the wounded officer "
                  "to the ambulance.",
     .start = crossing(4, 5),
     .lookAt = above(kMainAvenue),
     .pickUp = above(kMainAvenue),
     .criminals = 4,
     .rescueStage = HeistKind::StreetTerror,
     .heistOpening = HeistOpening::NobodyShotOfficersStay,
     // The robot holds him as it holds the officer of the second station.
     .people = {.lying = {person_names::kAvenueOfficer},
                .carried = person_names::kSecondStationOfficerInHand},
     .content = buildStreetTerror},
    /* 13 */
    {.dual = true,
     .objective = "Contract: robbers hold the roof terrace. Bring down all four, then carry the hostage "
                  "down to the police.",
     .start = crossing(3, 3),
     .lookAt = above(kRoofTerrace),
     .pickUp = above(kRoofTerrace),
     .pickUpYaw = 90,  // the penthouse behind, the hostage ahead
     .criminals = 4,
     .rescueStage = HeistKind::RoofTop,
     .heistOpening = HeistOpening::NobodyShot,
     .people = {.lying = {person_names::kRoofHostage}, .carried = person_names::kRoofHostageInHand},
     .content = buildRooftopHeist},
    /* 14 */
    {.dual = true,
     .halvesTimer = true,
     .objective = "Contract: three criminals are loose on the plaza. Fly the wounded woman to the hospital, "
                  "then stop the gang and save their second victim.",
     .start = crossing(5, 5),
     .lookAt = above(kPlaza),
     .pickUp = above(kPlaza, {0, 0, -1.5f}),  // clear of the fountain
     .pickUpYaw = 270,
     .criminals = 3,
     .trio = TrioKind::CriminalOnLoose,
     .people = {.lying = {person_names::kPlazaVictim, person_names::kPlazaSecondVictim},
                .carried = person_names::kTrioVictimInHand},
     .content = buildTrioPlaza},
    /* 15 */
    {.dual = true,
     .halvesTimer = true,
     .objective =
         "Contract: the war dogs shot a worker at the rail yard. Fly him to the ambulance, then hunt "
         "the dogs down and save the man they hold.",
     .start = crossing(1, 6),  // out of the opening's view
     .lookAt = above(kRailYard),
     .pickUp = above(kRailYardGate),
     .pickUpYaw = 90,
     .criminals = 3,
     .trio = TrioKind::WarDogs,
     .people = {.lying = {person_names::kRailYardVictim, person_names::kRailYardSecondVictim},
                .carried = person_names::kTrioVictimInHand},
     .content = buildTrioRailYard},
    /* 16 */
    {.dual = true,
     .halvesTimer = true,
     .objective =
         "Contract: a killing spree on the market street. Fly the shopper to the ambulance, then stop "
         "the killers and save their last victim.",
     .start = crossing(2, 6),
     .lookAt = above(kMarketStreet),
     .pickUp = above(kMarketStreet),
     .pickUpYaw = 90,  // along the street, between the stalls
     .criminals = 3,
     .trio = TrioKind::KillingSpree,
     .people = {.lying = {person_names::kMarketVictim, person_names::kMarketSecondVictim},
                .carried = person_names::kTrioVictimInHand},
     .content = buildTrioMarket,
     .traffic = {.firstCar = 2, .cars = 1}},
    /* 17 */
    {.shooting = true,
     .waves = true,
     .halvesTimer = true,
     .objective = "Contract: enemy robots march on downtown. Destroy wave after wave; HOME in the pause menu "
                  "ends the battle.",
     .start = crossing(5, 5),
     .lookAt = above(kDowntown),
     .waveCoins = kBattleWaveCoins,
     .battle = BattleKind::RobotBattle,
     .content = buildBattleDowntown},
    /* 18 */
    {.shooting = true,
     .waves = true,
     .halvesTimer = true,
     .objective = "Contract: a prison break. Hold off wave after wave of their drones; HOME in the pause "
                  "menu ends the battle.",
     .start = crossing(6, 3),
     .lookAt = above(kPrisonYard),
     .waveCoins = kBattleWaveCoins,
     .battle = BattleKind::PrisonEscape,
     .content = buildBattlePrison},
    /* 19 */
    {.shooting = true,
     .waves = true,
     .halvesTimer = true,
     .objective = "Contract: the gangs are at war. Put down wave after wave of their drones; HOME in the "
                  "pause menu ends the battle.",
     .start = crossing(2, 1),
     .lookAt = above(kGangDistrict),
     .waveCoins = kBattleWaveCoins,
     .battle = BattleKind::GangChaos,
     .content = buildBattleGangs},
    /* 20 */
    {.shooting = true,
     .waves = true,
     .halvesTimer = true,
     .objective = "Contract: the laboratory's experiment broke loose. Destroy wave after wave; HOME in the "
                  "pause menu ends the battle.",
     .start = crossing(2, 4),
     .lookAt = above(kLaboratory),
     .waveCoins = kBattleWaveCoins,
     .battle = BattleKind::ScientificExperiment,
     .content = buildBattleLaboratory},
    /* 21 */
    {.rescue = true,
     .halvesTimer = true,
     .objective = "Contract: a bomber hit the petrol station. Pull the attendant out of the fire.",
     .start = crossing(6, 6),
     .lookAt = above(kPetrolStation),
     .pickUp = above(kPetrolStationPickUp),  // in the street before the forecourt
     .people = {.lying = {person_names::kPetrolAttendant}, .carried = person_names::kPetrolAttendantInHand},
     .content = buildPetrolPump},
}};

}  // namespace

// The array has internal linkage, so other files reach it only through this view. Nothing is
// copied: the span points at storage that lasts for the whole program, so a reference to a row,
// such as the one LevelSite keeps, stays valid however long it is held. The array is a
// compile-time constant, which also makes this usable while other files' globals are still being
// initialised. Its size is kLevelCount and the valid indexes run from 0 to kLevelCount - 1; span's
// operator[] is not required to check that, so a caller must test a level number that could be out
// of range first.
std::span<const LevelEntry> levelTable() { return kLevels; }
