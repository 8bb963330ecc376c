#pragma once
// What carries a criminal over the ground. EnemyAI asks for a walk to a point
// (the next patrol point) and for a halt (when it engages, when it dies); a
// walker on the navigation mesh implements it and sits on the criminal's object.
// A criminal without one stays where it stands.

#include <glm/glm.hpp>

#include "platform/component.h"

class EnemyMovement : public sky::Component {
 public:
  virtual void walkTo(const glm::vec3& point) = 0;
  virtual void halt() = 0;
  // The last walk has reached its point (true when none was asked for).
  virtual bool arrived() const = 0;
};
