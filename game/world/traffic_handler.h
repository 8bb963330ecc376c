#pragma once
// Clears the city's traffic out of a level's way. Once before its first frame it
// looks up the level being played (GameConstants::currentLevel) in `thinning`,
// the levels' rows in their order: a level that keeps no walkers has every
// civilian switched off at once; 5 s later the level's run of cars is switched
// off, by their places in `trafficCars`. A level past the end of `thinning`, or
// a run past the end of `trafficCars`, thins what there is.

#include <climits>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

// The traffic a level clears away: `cars` cars from `firstCar` on.
struct TrafficThinning {
  static constexpr int kToTheLast = INT_MAX;
  int firstCar = 0;
  int cars = 0;            // kToTheLast: every car from firstCar on
  bool civilians = false;  // every walker off as well
};

class TrafficHandler : public sky::Component {
 public:
  static constexpr double kCarsDelay = 5.0;

  std::vector<sky::Handle<sky::GameObject>> trafficCars;  // in the scene's fixed order
  std::vector<sky::Handle<sky::GameObject>> civilians;
  std::vector<TrafficThinning> thinning;  // by level number

  void handles(sky::HandleFields& fields) const override {
    fields.optional("trafficCars", trafficCars, sky::kSceneWide)
        .optional("civilians", civilians, sky::kSceneWide);
  }

 protected:
  void onStart() override;

 private:
  sky::Sequence thinOut();
};
