/*
 * Waits out the cut-scene on each enable, then switches its camera off and raises
 * ShowLevelObjective.
 */
#include "missions/atmhack_script.h"

namespace {
constexpr double kCutSceneLength = 5.0;
}  // namespace

void atmhack_script::onEnable() { startSequence("atm_handler", atm_handler()); }

sky::Sequence atmhack_script::atm_handler() {
  co_await sky::wait(kCutSceneLength);
  if (cutscene_camera) cutscene_camera->setActive(false);
  ShowLevelObjective.raise();
}
