#include "world/traffic_handler.h"

#include <algorithm>

#include "state/game_constants.h"

void TrafficHandler::onStart() { startSequence("thinOut", thinOut()); }

sky::Sequence TrafficHandler::thinOut() {
  const int level = GameConstants::currentLevel;
  const bool known = level >= 0 && static_cast<size_t>(level) < thinning.size();
  const TrafficThinning rule = known ? thinning[static_cast<size_t>(level)] : TrafficThinning{};
  if (rule.civilians)
    for (const sky::Handle<sky::GameObject>& walker : civilians)
      if (walker) walker->setActive(false);
  co_await sky::wait(kCarsDelay);
  const size_t count = trafficCars.size();
  const size_t first = std::min(count, static_cast<size_t>(std::max(rule.firstCar, 0)));
  const size_t last = rule.cars == TrafficThinning::kToTheLast
                          ? count
                          : std::min(count, first + static_cast<size_t>(std::max(rule.cars, 0)));
  for (size_t i = first; i < last; ++i)
    if (trafficCars[i]) trafficCars[i]->setActive(false);
}
