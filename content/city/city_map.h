#pragma once
// The city's scale and its named places: one table of where every level's
// mission happens. The city builder raises the landmarks at these places, and
// the levels put their cameras, criminals, persons and spots on them.
//
// Scale: the robot flies at 7.5 m/s, so a 12 m block takes 1.6 s to cross and a
// block with its street 2.5 s; the streets are 7 m wide, two lanes with a car
// parked at the kerb. Landing spots are at least 6 m across.
//
// Blocks are numbered (i, k) from 0 to kBlocks - 1 along x and z; crossings
// (a, b) from 0 to kBlocks, crossing (a, b) lying at the -x, -z corner of block
// (a, b). The city is centred on the origin, crossing (4, 4); the street is at
// y = 0 and the pavements at y = kKerb.

#include <glm/glm.hpp>
#include <span>
#include <string_view>

namespace city_map {

inline constexpr int kBlocks = 8;
inline constexpr float kBlockSize = 12;
inline constexpr float kStreetWidth = 7;
inline constexpr float kPitch = kBlockSize + kStreetWidth;
inline constexpr float kKerb = 0.2f;

constexpr glm::vec3 blockCentre(int i, int k, float y = kKerb) {
  return {(static_cast<float>(i) - (kBlocks - 1) / 2.0f) * kPitch, y,
          (static_cast<float>(k) - (kBlocks - 1) / 2.0f) * kPitch};
}
constexpr glm::vec3 crossing(int a, int b) {
  return {(static_cast<float>(a) - kBlocks / 2.0f) * kPitch, 0,
          (static_cast<float>(b) - kBlocks / 2.0f) * kPitch};
}

// What a place promises the level that uses it.
enum class Reach {
  Landing,  // open sky above it, room to land: a pick-up, safe or drop spot
  Street,   // on a street or pavement with open sky above, not meant for landing
  Covered,  // under a roof (the petrol pumps)
};

struct Place {
  std::string_view name;  // also the anchor object's name
  glm::vec3 position;     // on the surface it stands on
  float yawDegrees = 0;   // the way it faces, turning from +z towards +x
  Reach reach = Reach::Landing;
};

// Level 0: a quiet square, the second marker a block further on in a park.
inline constexpr Place kQuietSquare{"QuietSquare", blockCentre(6, 1)};
inline constexpr Place kQuietSquareFar{"QuietSquareFar", blockCentre(6, 2)};
// Level 1: the shopping street and the ATM in a shop front (the anchor is where
// someone using it stands, facing it).
inline constexpr Place kShoppingStreet{
    "ShoppingStreet", {blockCentre(2, 1).x, 0, crossing(0, 2).z}, 90, Reach::Street};
inline constexpr Place kAtm{
    "Atm", {blockCentre(2, 1).x, kKerb, blockCentre(2, 1).z + 4.9f}, 180, Reach::Street};
// Level 2: a side street a car drives off along.
inline constexpr Place kSideStreet{
    "SideStreet", {blockCentre(5, 0).x, 0, crossing(0, 1).z}, 90, Reach::Street};
// Level 3: the tower whose roof burns, with room on the street below for the
// fire engine and the ambulance.
inline constexpr float kFireTowerHeight = 30;
inline constexpr Place kRooftopFire{"RooftopFire", blockCentre(5, 2, kFireTowerHeight + kKerb)};
inline constexpr Place kFireEngine{
    "FireEngine", {crossing(6, 0).x, 0, blockCentre(5, 2).z - 3}, 0, Reach::Street};
inline constexpr Place kAmbulance{"Ambulance", {crossing(6, 0).x, 0, blockCentre(5, 2).z + 5}};
// Level 4: a crossroads.
inline constexpr Place kCrossroads{"Crossroads", crossing(2, 4)};
// Level 5: a pedestrian crossing over the street west of the roof terrace.
inline constexpr Place kPedestrianCrossing{
    "PedestrianCrossing", {crossing(2, 0).x, 0, blockCentre(0, 2).z}, 90, Reach::Street};
// Level 6: the road to the hospital and the hospital's door.
inline constexpr Place kHospitalRoad{
    "HospitalRoad", {crossing(7, 0).x, 0, blockCentre(0, 4).z}, 0, Reach::Street};
inline constexpr Place kHospital{"Hospital", {crossing(7, 0).x + 4, kKerb, blockCentre(7, 6).z}, 270};
// The street before the hospital's door, where the street rescues set their people down.
inline constexpr Place kHospitalKerb{"HospitalKerb", {crossing(7, 0).x, 0, blockCentre(7, 6).z}};
// Level 7: a roof edge over the main avenue.
inline constexpr float kAvenueRoofHeight = 16;
inline constexpr Place kRoofEdge{
    "RoofEdge", {blockCentre(4, 5).x - 4, kAvenueRoofHeight + kKerb, blockCentre(4, 5).z}, 270};
// Level 8: the police station and its walled yard; level 9: the second station.
inline constexpr Place kPoliceStation{
    "PoliceStation", {blockCentre(6, 5).x, kKerb, blockCentre(6, 5).z - 5.3f}, 180, Reach::Street};
inline constexpr Place kPoliceStationYard{"PoliceStationYard",
                                          {blockCentre(6, 5).x, kKerb, blockCentre(6, 5).z + 2.05f}};
inline constexpr Place kSecondPoliceStation{
    "SecondPoliceStation", {blockCentre(2, 7).x - 3, kKerb, blockCentre(2, 7).z - 5.3f}, 180, Reach::Street};
inline constexpr Place kSecondPoliceStationYard{"SecondPoliceStationYard",
                                                {blockCentre(2, 7).x + 2.5f, kKerb, blockCentre(2, 7).z}};
// Level 10: the museum and its forecourt.
inline constexpr Place kMuseum{
    "Museum", {blockCentre(1, 3).x, kKerb, blockCentre(1, 3).z + 1.0f}, 0, Reach::Street};
inline constexpr Place kMuseumForecourt{"MuseumForecourt",
                                        {blockCentre(1, 3).x, kKerb, blockCentre(1, 3).z + 3.2f}};
// Level 11: a park.
inline constexpr Place kPark{"Park", blockCentre(2, 5)};
// Level 12: the main avenue, the street down the middle of the city, and the
// stretch of it a block further south where the wounded are set down.
inline constexpr Place kMainAvenue{"MainAvenue", {0, 0, blockCentre(0, 6).z}, 0, Reach::Street};
inline constexpr Place kMainAvenueSafe{"MainAvenueSafe", {0, 0, blockCentre(0, 5).z}};
// Level 13: a roof terrace beside a penthouse (its middle), and the street below
// on its east side where the hostage is set down.
inline constexpr float kTerraceHeight = 14;
inline constexpr Place kRoofTerrace{
    "RoofTerrace", {blockCentre(2, 2).x + 1.5f, kTerraceHeight + kKerb, blockCentre(2, 2).z}};
inline constexpr Place kRoofTerraceSafe{"RoofTerraceSafe", {crossing(3, 0).x, 0, blockCentre(0, 2).z}};
// Level 14: a plaza with a fountain; level 15: the rail yard; level 16: the market street.
inline constexpr Place kPlaza{"Plaza", {blockCentre(5, 6).x, kKerb, blockCentre(5, 6).z - 3.5f}};
inline constexpr Place kRailYard{"RailYard", blockCentre(0, 7)};
inline constexpr Place kMarketStreet{
    "MarketStreet", {blockCentre(1, 5).x, 0, crossing(0, 6).z}, 90, Reach::Street};
// The street before the rail yard, where its first victim falls; the trios'
// hideouts, where the second victim lies under the gang's guns (the market's
// gang hides in the park); and the places both victims are set down, out of
// the hideouts' line of fire.
inline constexpr Place kPlazaHideout{"PlazaHideout", {crossing(5, 0).x, 0, blockCentre(0, 6).z - 2.5f}};
inline constexpr Place kPlazaDrop{"PlazaDrop", {crossing(7, 0).x - 1, 0, blockCentre(0, 6).z - 2}};
inline constexpr Place kRailYardGate{"RailYardGate", {blockCentre(0, 7).x, 0, crossing(0, 7).z}};
inline constexpr Place kRailYardHideout{"RailYardHideout", {crossing(1, 0).x, 0, blockCentre(0, 7).z - 2.5f}};
inline constexpr Place kRailYardDrop{"RailYardDrop", {blockCentre(2, 0).x - 1.5f, 0, crossing(0, 7).z}};
inline constexpr Place kMarketDrop{"MarketDrop", {crossing(4, 0).x - 1.5f, 0, blockCentre(0, 5).z - 2}};
// Levels 17 to 20: downtown, the prison yard, the gang district, the laboratory.
inline constexpr Place kDowntown{"Downtown", crossing(4, 4), 0, Reach::Street};
inline constexpr Place kPrisonYard{"PrisonYard", {blockCentre(7, 3).x, kKerb, blockCentre(7, 3).z + 2.5f}};
inline constexpr Place kGangDistrict{
    "GangDistrict", {crossing(1, 0).x, 0, blockCentre(0, 0).z}, 0, Reach::Street};
inline constexpr Place kLaboratory{
    "Laboratory", {blockCentre(0, 4).x + 3.5f, kKerb, blockCentre(0, 4).z}, 270};
// Level 21: the petrol station's forecourt and its pumps under the canopy.
inline constexpr Place kPetrolStation{"PetrolStation", {blockCentre(6, 7).x, kKerb, blockCentre(6, 7).z - 5}};
inline constexpr Place kPetrolPumps{
    "PetrolPumps", {blockCentre(6, 7).x, kKerb, blockCentre(6, 7).z - 1.5f}, 0, Reach::Covered};

// Where rescues land in the street, kept clear of parked cars: the safe spot
// of level 3 and the pick-up and safe spots of levels 2, 4 and 21.
inline constexpr Place kRooftopFireSafe{"RooftopFireSafe",
                                        {kAmbulance.position.x, 0, kAmbulance.position.z + 6.5f}};
inline constexpr Place kSideStreetSafe{"SideStreetSafe", {crossing(6, 0).x, 0, blockCentre(0, 1).z}};
inline constexpr Place kCrossroadsPickUp{"CrossroadsPickUp", {crossing(2, 4).x + 8, 0, crossing(2, 4).z}};
inline constexpr Place kCrossroadsSafe{"CrossroadsSafe", {crossing(2, 0).x, 0, blockCentre(0, 5).z}};
inline constexpr Place kPetrolStationPickUp{"PetrolStationPickUp",
                                            {blockCentre(6, 7).x, 0, crossing(0, 7).z}};
inline constexpr Place kPetrolStationSafe{"PetrolStationSafe", {blockCentre(5, 7).x, 0, crossing(0, 7).z}};
// Level 9 lands in the street before the second station's gate (the yard is
// too narrow to land in); its officer is set down in the street before the
// station's front, and the museum's guard in the museum's street a block east.
inline constexpr Place kSecondPoliceStationGate{"SecondPoliceStationGate",
                                                {crossing(3, 0).x, 0, blockCentre(2, 7).z}};
inline constexpr Place kSecondPoliceStationSafe{"SecondPoliceStationSafe",
                                                {blockCentre(2, 6).x, 0, crossing(0, 7).z}};
inline constexpr Place kMuseumSafe{"MuseumSafe", {blockCentre(2, 3).x, 0, crossing(0, 4).z}};

// Every place above, once.
std::span<const Place> places();

// The place of that name, or nullptr.
const Place* find(std::string_view name);

// The rotation a place faces with.
glm::quat rotationOf(const Place& place);

}  // namespace city_map
