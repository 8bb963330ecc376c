#pragma once
// The criminals' walker on the navigation mesh: it carries a patrol through the
// NavAgent on its object (around walls, around other walkers) and faces where it
// walks through the mind's own turning. A criminal whose object has no NavAgent
// is reported when the scene is built and stands where it is.

#include <glm/glm.hpp>

#include "enemies/enemy_movement.h"
#include "platform/fresh.h"

namespace sky {
class NavAgent;
}

class NavWalker : public EnemyMovement {
 public:
  void walkTo(const glm::vec3& point) override;
  void halt() override;
  bool arrived() const override;

  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onUpdate() override;

 private:
  sky::NavAgent* agent() const;

  struct State {
    bool walking = false;
  };
  sky::Fresh<State> state_;
};
