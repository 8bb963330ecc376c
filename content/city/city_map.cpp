/*
 * Holds the one table of named places and answers lookups in it; the pointers and the span it
 * gives out refer to static storage and stay valid for the whole run.
 */
#include "content/city/city_map.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

namespace city_map {

namespace {
// Filled by hand: a place declared in the header but left out here gets no anchor and is missed by
// find().
constexpr std::array kPlaces{
    kQuietSquare,
    kQuietSquareFar,
    kShoppingStreet,
    kAtm,
    kSideStreet,
    kRooftopFire,
    kFireEngine,
    kAmbulance,
    kCrossroads,
    kPedestrianCrossing,
    kHospitalRoad,
    kHospital,
    kHospitalKerb,
    kRoofEdge,
    kPoliceStation,
    kPoliceStationYard,
    kSecondPoliceStation,
    kSecondPoliceStationYard,
    kMuseum,
    kMuseumForecourt,
    kPark,
    kMainAvenue,
    kMainAvenueSafe,
    kRoofTerrace,
    kRoofTerraceSafe,
    kPlaza,
    kRailYard,
    kMarketStreet,
    kPlazaHideout,
    kPlazaDrop,
    kRailYardGate,
    kRailYardHideout,
    kRailYardDrop,
    kMarketDrop,
    kDowntown,
    kPrisonYard,
    kGangDistrict,
    kLaboratory,
    kPetrolStation,
    kPetrolPumps,
    kRooftopFireSafe,
    kSideStreetSafe,
    kCrossroadsPickUp,
    kCrossroadsSafe,
    kPetrolStationPickUp,
    kPetrolStationSafe,
    kSecondPoliceStationGate,
    kSecondPoliceStationSafe,
    kMuseumSafe,
};
}  // namespace

std::span<const Place> places() { return kPlaces; }

const Place* find(std::string_view name) {
  for (const Place& place : kPlaces)
    if (place.name == name) return &place;
  return nullptr;
}

// Yaw 0 faces +z, 90 faces +x and 270 faces -x.
glm::quat rotationOf(const Place& place) {
  return glm::angleAxis(glm::radians(place.yawDegrees), glm::vec3(0, 1, 0));
}

}  // namespace city_map
