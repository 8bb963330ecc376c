#pragma once
// Makes armed criminals from a template object (kept switched off in the
// scene) at its own position, and keeps the ones it made while they live: a
// criminal that dies leaves its spawner's list (see EnemyAI::Die).

#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class EnemyAI;

class EnemySpawner : public sky::Component {
 public:
  sky::Handle<sky::GameObject> enemyTemplate;  // a criminal, switched off
  int spawnOnStart = 1;                        // made before the first frame
  float spacing = 1.5f;  // metres between criminals made together, along the spawner's right

  // Makes one criminal at the spawner (offset `slot` × spacing to the right), switched on.
  // Null, with a log line, when the template is missing or has no EnemyAI.
  sky::GameObject* Spawn(int slot = 0);
  void Unregister(const EnemyAI& enemy);
  int aliveCount() const;

  void handles(sky::HandleFields& fields) const override {
    fields.required("enemyTemplate", enemyTemplate, sky::kSceneWide);
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

 private:
  struct State {
    std::vector<sky::Handle<EnemyAI>> spawned;
  };
  sky::Fresh<State> state_;
};
