#pragma once
// The blocks of the city that hold the levels' landmarks: the shops with the
// ATM, the fire tower, the police stations and their yards, the museum, the
// squares and parks, the prison, the laboratory, the rail yard, the petrol
// station and the rest, each raised where its places in city_map say.

#include "content/city/city_parts.h"

namespace city {

// Builds block (i, k) of the city's own grid when it holds a landmark, and
// says whether it did; the other blocks are left to the procedural builder.
bool buildLandmark(Builder& builder, int i, int k);

}  // namespace city
