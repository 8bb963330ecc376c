/*
 * Keeps two static lists of handles, one for criminals and one for spawners, served by the same
 * three templates: join once, leave, and read after pruning. Handles don't keep their components
 * alive, so each reader has to allow for empty ones.
 */
#include "enemies/npc_registry.h"

#include <algorithm>

#include "enemies/enemy_ai.h"
#include "enemies/enemy_spawner.h"

namespace {

std::vector<sky::Handle<EnemyAI>> enemyList;
std::vector<sky::Handle<EnemySpawner>> spawnerList;

template <class T>
void addOnce(std::vector<sky::Handle<T>>& list, T& item) {
  // Joining again while still listed changes nothing, so each component is counted once and keeps
  // its place in the order.
  if (std::find(list.begin(), list.end(), sky::Handle<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void removeItem(std::vector<sky::Handle<T>>& list, const T* item) {
  // Clears out emptied handles in the same pass.
  std::erase_if(list, [item](const sky::Handle<T>& h) { return !h || h.get() == item; });
}

template <class T>
std::vector<sky::Handle<T>> pruned(std::vector<sky::Handle<T>>& list) {
  std::erase_if(list, [](const sky::Handle<T>& h) { return !h; });
  return list;
}

}  // namespace

void NpcRegistry::add(EnemyAI& enemy) { addOnce(enemyList, enemy); }
void NpcRegistry::remove(EnemyAI& enemy) { removeItem(enemyList, &enemy); }
void NpcRegistry::add(EnemySpawner& spawner) { addOnce(spawnerList, spawner); }
void NpcRegistry::remove(EnemySpawner& spawner) { removeItem(spawnerList, &spawner); }

std::vector<sky::Handle<EnemyAI>> NpcRegistry::enemies() { return pruned(enemyList); }
std::vector<sky::Handle<EnemySpawner>> NpcRegistry::spawners() { return pruned(spawnerList); }

std::size_t NpcRegistry::enemyCount() {
  // Counts without pruning, so emptied entries are skipped here rather than trusting the list's
  // size.
  return std::size_t(std::count_if(enemyList.begin(), enemyList.end(),
                                   [](const sky::Handle<EnemyAI>& h) { return bool(h); }));
}

bool NpcRegistry::contains(const EnemyAI& enemy) {
  // An emptied handle yields null, which can't equal the address of a real enemy.
  return std::any_of(enemyList.begin(), enemyList.end(),
                     [&enemy](const sky::Handle<EnemyAI>& h) { return h.get() == &enemy; });
}

void NpcRegistry::reset() {
  enemyList.clear();
  spawnerList.clear();
}
