/*
 * Copies a template criminal into the scene, ties the copy to this spawner and keeps a handle to
 * its EnemyAI, from which the living are counted.
 */
#include "enemies/enemy_spawner.h"

#include <algorithm>

#include "enemies/enemy_ai.h"
#include "enemies/npc_registry.h"
#include "platform/log.h"
#include "platform/scene.h"

void EnemySpawner::onEnable() { NpcRegistry::add(*this); }
void EnemySpawner::onDisable() { NpcRegistry::remove(*this); }

void EnemySpawner::onStart() {
  for (int i = 0; i < spawnOnStart; ++i) Spawn(i);
}

sky::GameObject* EnemySpawner::Spawn(int slot) {
  const sky::GameObject* original = enemyTemplate.get();
  if (!original || !original->get<EnemyAI>()) {
    sky::log::warn("Spawner '{}' has no criminal to copy: nothing spawned", gameObject().name);
    return nullptr;
  }
  sky::GameObject& copy = scene().instantiate(*original);
  // Slot 0 stands on the spawner itself; with a spacing of 1.5, slot 2 stands 3 metres to its
  // right.
  copy.transform().setPosition(transform().position() + transform().right() * (spacing * float(slot)));
  copy.transform().setRotation(transform().rotation());
  EnemyAI* ai = copy.get<EnemyAI>();
  ai->setSpawner(*this);
  state_->spawned.emplace_back(ai);
  // Switched on last, so the criminal is already placed and knows its spawner when its AI wakes.
  copy.setActive(true);
  return &copy;
}

void EnemySpawner::Unregister(const EnemyAI& enemy) {
  // Handles whose criminal has been destroyed are swept out along the way.
  std::erase_if(state_->spawned, [&enemy](const sky::Handle<EnemyAI>& h) { return !h || h.get() == &enemy; });
}

int EnemySpawner::aliveCount() const {
  return int(std::count_if(state_->spawned.begin(), state_->spawned.end(),
                           [](const sky::Handle<EnemyAI>& h) { return h && h->alive(); }));
}
