/*
 * One sequence, started at onStart, switches walkers off at once and a clamped range of cars after
 * the delay.
 */
#include "world/traffic_handler.h"

#include <algorithm>

#include "state/game_constants.h"
#include "state/level_numbers.h"

void TrafficHandler::onStart() { startSequence("thinOut", thinOut()); }

sky::Sequence TrafficHandler::thinOut() {
  const std::optional<size_t> entry = levelEntryIn(GameConstants::currentLevel, thinning.size());
  // A level without an entry gets the default rule, which keeps everything.
  const TrafficThinning rule = entry ? thinning[*entry] : TrafficThinning{};
  if (rule.civilians)
    for (const sky::Handle<sky::GameObject>& walker : civilians)
      if (walker) walker->setActive(false);
  co_await sky::wait(kCarsDelay);
  const size_t count = trafficCars.size();
  // Negative numbers become 0 before the cast, which would otherwise wrap them to huge indices.
  // With 10 cars, firstCar 8 and cars 5 give the range 8 to 10.
  const size_t first = std::min(count, static_cast<size_t>(std::max(rule.firstCar, 0)));
  const size_t last = rule.cars == TrafficThinning::kToTheLast
                          ? count
                          : std::min(count, first + static_cast<size_t>(std::max(rule.cars, 0)));
  for (size_t i = first; i < last; ++i)
    if (trafficCars[i]) trafficCars[i]->setActive(false);
}
