/*
 * Passes walk requests to the NavAgent on the same object and, while a walk is on, points the mind
 * along the agent's actual velocity. The agent is looked up at each use, so no reference to it is
 * held.
 */
#include "enemies/nav_walker.h"

#include "enemies/enemy_ai.h"
#include "platform/game_object.h"
#include "platform/navigation/nav_agent.h"
#include "platform/setup_check.h"
#include "platform/transform.h"

namespace {
// Slower than this, a walker is turning on the spot or arriving: it keeps its facing.
constexpr float kFacingSpeed = 0.3f;
}  // namespace

sky::NavAgent* NavWalker::agent() const { return gameObject().get<sky::NavAgent>(); }

void NavWalker::walkTo(const glm::vec3& point) {
  sky::NavAgent* walker = agent();
  // A missing agent or a refused destination leaves this false, and arrived() then reads true at
  // once.
  state_->walking = walker && walker->setDestination(point);
}

void NavWalker::halt() {
  if (sky::NavAgent* walker = agent()) walker->stop();
  state_->walking = false;
}

bool NavWalker::arrived() const {
  const sky::NavAgent* walker = agent();
  return !state_->walking || !walker || !walker->hasDestination() || walker->reached();
}

void NavWalker::checkSetup(sky::SetupCheck& check) const {
  if (!agent()) check.fail("NavAgent", "is missing on the walker's object");
}

void NavWalker::onUpdate() {
  if (!state_->walking) return;
  const sky::NavAgent* walker = agent();
  EnemyAI* mind = gameObject().get<EnemyAI>();
  if (!walker || !mind) return;
  const glm::vec3 velocity = walker->velocity();
  // Compares squares to spare a root: the limit is 0.3 * 0.3 = 0.09.
  if (glm::dot(velocity, velocity) < kFacingSpeed * kFacingSpeed) return;
  mind->TurnTowards(transform().position() + velocity);
}
