/*
 * After a delay, moves its object to the top of the hierarchy and deactivates it.
 */
#include "enemies/destroy_man_script.h"

#include "platform/game_object.h"

void DestroyManScript::onStart() { startSequence("Detach", detachLater()); }

sky::Sequence DestroyManScript::detachLater() {
  co_await sky::wait(kDelay);
  sky::GameObject& self = gameObject();
  // The world pose is read while the parent still counts and written back once detached, so the
  // object stays put however setParent treats its local values.
  const glm::vec3 position = self.transform().position();
  const glm::quat rotation = self.transform().rotation();
  self.setParent(nullptr);
  self.transform().setPosition(position);
  self.transform().setRotation(rotation);
  self.setActive(false);
}
