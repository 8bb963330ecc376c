#pragma once
// What carries a flying enemy robot: straight through the air at `speed` to
// the point its mind asks for, turning to where it flies. Once placed it gives
// its mind a patrol of `patrolCorners` points on a ring of `patrolRadius`
// metres round where it stands, so a robot made from a template patrols its
// own spawn point rather than the template's.

#include <glm/glm.hpp>

#include "enemies/enemy_movement.h"
#include "platform/fresh.h"

class HoverDrive : public EnemyMovement {
 public:
  float speed = 4;  // metres per second
  float patrolRadius = 6;
  int patrolCorners = 4;

  void walkTo(const glm::vec3& point) override;
  void halt() override { state_->flying = false; }
  bool arrived() const override { return !state_->flying; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  struct State {
    bool flying = false;
    glm::vec3 goal{0.0f};
  };
  sky::Fresh<State> state_;
};
