/*
 * Puts either the autopilot or a walk through the menus into the engine's Input phase, and takes
 * the same one out again.
 */
#include "app/pilot_on_the_way.h"

#include <fmt/format.h>

#include <string>

namespace autopilot {

PilotOnTheWay::PilotOnTheWay(sky::Engine& engine, const Options& options, Autopilot& pilot)
    : engine_(engine) {
  added_ = &pilot;
  if (options.viaMenus && options.level) {
    walk_.emplace(engine, *options.level, pilot);
    walk_->onStep = [](const std::string& line) { fmt::print("{}\n", line); };
    added_ = &*walk_;
  }
  engine.addService(*added_, sky::ServicePhase::Input);
}

void PilotOnTheWay::stop() {
  if (added_) engine_.removeService(*added_);
  // Nulled so that the destructor's stop after an earlier one does nothing.
  added_ = nullptr;
}

}  // namespace autopilot
