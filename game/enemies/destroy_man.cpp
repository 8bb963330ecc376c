/*
 * Waits in a sequence begun at start, then deactivates its own object.
 */
#include "enemies/destroy_man.h"

#include "platform/game_object.h"

void DestroyMan::onStart() { startSequence("SwitchOff", switchOffLater()); }

sky::Sequence DestroyMan::switchOffLater() {
  co_await sky::wait(kDelay);
  gameObject().setActive(false);
}
