/*
 * Moves its object one straight step per frame towards the goal set by walkTo; a single flag
 * decides both whether it moves and whether it has arrived.
 */
#include "enemies/hover_drive.h"

#include <glm/gtc/constants.hpp>

#include "enemies/enemy_ai.h"
#include "platform/game_object.h"
#include "platform/transform.h"

void HoverDrive::walkTo(const glm::vec3& point) {
  state_->goal = point;
  state_->flying = true;
}

void HoverDrive::onStart() {
  EnemyAI* mind = gameObject().get<EnemyAI>();
  if (!mind || patrolCorners <= 0) return;
  const glm::vec3 home = transform().position();
  mind->patrolPoints.clear();
  for (int i = 0; i < patrolCorners; ++i) {
    // Four corners give 0, 90, 180 and 270 degrees: the first point lies along world +Z, the
    // second along +X.
    const float a = glm::two_pi<float>() * float(i) / float(patrolCorners);
    mind->patrolPoints.push_back(home + glm::vec3(std::sin(a), 0, std::cos(a)) * patrolRadius);
  }
}

void HoverDrive::onUpdate() {
  State& s = *state_;
  if (!s.flying) return;
  const glm::vec3 at = transform().position();
  const glm::vec3 way = s.goal - at;
  const float left = glm::length(way);
  const float step = speed * float(time().deltaTime);
  // Landing exactly on the goal prevents overshoot and catches a zero distance before the division
  // below.
  if (left <= step) {
    transform().setPosition(s.goal);
    s.flying = false;
    return;
  }
  transform().setPosition(at + way * (step / left));
  if (EnemyAI* mind = gameObject().get<EnemyAI>()) mind->TurnTowards(s.goal);
}
