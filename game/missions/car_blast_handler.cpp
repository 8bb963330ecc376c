/*
 * Sets off the blasts in one sequence that walks three parallel lists by the same index.
 */
#include "missions/car_blast_handler.h"

#include "missions/opening_sound.h"

namespace {
constexpr double kFlameToWreck = 0.5;  // the fireball hides the swap to the wreck
constexpr double kAfterWreck = 0.5;
}  // namespace

void CarBlastHandler::handles(sky::HandleFields& fields) const {
  fields.required("cars", cars).required("burnedCars", burnedCars).required("explosion", explosion);
}

// explodeCars indexes the lists straight up to kBlasts, so each must hold at least three entries;
// further ones are ignored.
void CarBlastHandler::checkSetup(sky::SetupCheck& check) const {
  for (const auto* list : {&cars, &burnedCars, &explosion})
    if (list->size() < kBlasts) check.fail("cars, burnedCars, explosion", "needs three of each");
}

void CarBlastHandler::onStart() { startSequence("explodeCars", explodeCars()); }

sky::Sequence CarBlastHandler::explodeCars() {
  const float delays[kBlasts] = {explosion1Time, explosion2Time, explosion3Time};
  for (size_t k = 0; k < kBlasts; ++k) {
    // With all delays 0 the blasts come at about 0, 1 and 2 s; a second delay of 3 moves the last
    // two to 4 and 5 s.
    co_await sky::wait(delays[k]);
    sky::setActive(explosion[k], true);
    openingSound(&SoundManager::PlayBlastSound);
    co_await sky::wait(kFlameToWreck);
    sky::setActive(cars[k], false);
    sky::setActive(burnedCars[k], true);
    co_await sky::wait(kAfterWreck);
  }
}
