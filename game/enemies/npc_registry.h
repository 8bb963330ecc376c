#pragma once
// The armed criminals alive in the run and the spawners that make them. An
// enemy joins when its AI becomes active and leaves when it dies or goes
// inactive; a spawner joins while it is active. The lists hold handles, so an
// entry whose component was destroyed reads as empty and is dropped the next
// time the list is read. Static for the whole run; reset() empties it (tests).

#include <cstddef>
#include <vector>

#include "platform/handle.h"

class EnemyAI;
class EnemySpawner;

class NpcRegistry {
 public:
  static void add(EnemyAI& enemy);
  static void remove(EnemyAI& enemy);
  static void add(EnemySpawner& spawner);
  static void remove(EnemySpawner& spawner);

  // The live ones, in the order they joined. A copy, so enemies may die (and
  // leave) while the caller walks it.
  static std::vector<sky::Handle<EnemyAI>> enemies();
  static std::vector<sky::Handle<EnemySpawner>> spawners();
  static std::size_t enemyCount();
  static bool contains(const EnemyAI& enemy);

  static void reset();
};
