/*
 * Keeps an agent's settings and walk state, and passes its requests to the NavigationWorld it has
 * joined. Without a world, a destination is only recorded and a warp sets the transform directly.
 * Enabling joins the world that the engine provides, and disabling leaves it.
 */
#include "platform/navigation/nav_agent.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/navigation_world.h"

namespace sky {

NavAgent::NavAgent(Settings settings) { setSettings(std::move(settings)); }

void NavAgent::setSettings(Settings s) {
  const Settings d;
  // NaN and infinity fail isfinite, so they are replaced too. Only stoppingDistance may be zero.
  auto fix = [](float& v, float fallback, const char* name, bool zeroOk) {
    if (std::isfinite(v) && (v > 0.0f || (zeroOk && v == 0.0f))) return;
    log::warn("NavAgent: {} {} is not {}; using {}", name, v, zeroOk ? "zero or more" : "positive", fallback);
    v = fallback;
  };
  fix(s.speed, d.speed, "speed", false);
  fix(s.acceleration, d.acceleration, "acceleration", false);
  fix(s.radius, d.radius, "radius", false);
  fix(s.height, d.height, "height", false);
  fix(s.stoppingDistance, d.stoppingDistance, "stoppingDistance", true);
  settings_ = s;
  if (state_->world && state_->slot >= 0) {
    // The crowd takes new parameters by placing the agent again.
    NavigationWorld* world = state_->world;
    world->removeFromCrowd(*this);
    world->placeAgent(*this);
    // The newly placed agent has not been given the destination, so it counts as unsent.
    state_->destinationSent = false;
  }
}

bool NavAgent::setDestination(const glm::vec3& point) {
  // The request is stored before the world is checked, so it survives until the agent joins one.
  state_->destination = point;
  state_->hasDestination = true;
  state_->reached = false;
  state_->destinationSent = false;
  state_->remaining = 0.0f;
  if (!state_->world) return true;
  return state_->world->sendDestination(*this);
}

// The reached flag and the last destination point are left as they were.
void NavAgent::stop() {
  state_->hasDestination = false;
  state_->destinationSent = false;
  state_->remaining = 0.0f;
  state_->velocity = glm::vec3(0.0f);
  if (state_->world) state_->world->haltAgent(*this);
}

void NavAgent::warp(const glm::vec3& point) {
  if (state_->world)
    state_->world->warpAgent(*this, point);
  else
    transform().setPosition(point);
}

void NavAgent::onEnable() {
  auto* world = engine().service<NavigationWorld>();
  if (!world) {
    log::warn("NavAgent on '{}': the engine has no NavigationWorld; it stands still", gameObject().name);
    return;
  }
  world->join(*this, engine());
}

void NavAgent::onDisable() {
  // The world is null when onEnable found none to join.
  if (state_->world) state_->world->leave(*this);
}

}  // namespace sky
