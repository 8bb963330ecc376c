#pragma once
// The city beyond the ring road, seen and never reached on foot: a ring of
// lower blocks, yards and parks on the city's own street grid, then a wider
// grid of plainer blocks whose skyline fades into the haze. Drawn only, in
// three merged meshes; the ground under it is the city's.

#include "content/city/city_parts.h"

namespace city {

// Metres from the centre to where the outskirts end, inside the haze's far edge.
inline constexpr float kOutskirtsReach = 340;

// Around a city whose ring road's far side lies `cityHalf` metres from the centre.
void buildOutskirts(Builder& builder, float cityHalf);

}  // namespace city
