/*
 * Gives a shell one random push when first enabled, then destroys it after a fixed wait.
 */
#include "weapons/shell_remover_handler.h"

#include <random>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"

void ShellRemover_Handler::onEnable() {
  // Enabling the shell again neither pushes it a second time nor starts another removal.
  if (state_->kicked) return;
  state_->kicked = true;
  if (sky::Rigidbody* body = gameObject().get<sky::Rigidbody>()) {
    std::uniform_int_distribution<int> kick(kMinKick, kMaxKick);
    // The draw is a whole number that scales the forward direction.
    body->addForce(transform().forward() * static_cast<float>(kick(engine().random())));
  }
  startSequence("delayed_ObjectPool_Destroyer", delayed_ObjectPool_Destroyer());
}

sky::Sequence ShellRemover_Handler::delayed_ObjectPool_Destroyer() {
  co_await sky::wait(kLifetime);
  scene().destroy(gameObject());
}
