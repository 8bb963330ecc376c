#pragma once
// The city's moving life: cars driving their loops (city/traffic_loops.h),
// each with a sensor in front that holds it for the robot and for enemies, and
// passers-by walking the pavements round pairs of blocks, crossing the street
// between them at the corners. Built once in the gameplay scene, under
// `parent`, with the TrafficHandler that clears a level's way by the level
// table's rows and the hum of the car nearest the player.

#include "platform/game_object.h"
#include "platform/scene.h"
#include "world/traffic_handler.h"

struct TrafficSetup {
  int cars = 0;  // 0: the loops' own cars; more are dealt round the loops in turn
  int walkers = 24;
};

TrafficHandler& buildTraffic(sky::Scene& scene, sky::GameObject& parent, const TrafficSetup& setup = {});
