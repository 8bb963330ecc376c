#pragma once
// A walker moved by the NavigationWorld's crowd: give it a destination and it
// walks there over the navigation mesh, around walls and around other agents.
// The object's origin is its feet. Every physics step the crowd moves the
// object: through its Rigidbody (movePosition) when the object carries a
// kinematic one, so physics sees it, else by setting its transform.
//
// The agent joins the crowd when it becomes active and leaves when it goes
// inactive or is destroyed. A copy of a template takes the settings and joins
// on its own, without a destination.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/fresh.h"

namespace sky {

class NavigationWorld;

class NavAgent : public Component {
 public:
  struct Settings {
    float speed = 3.5f;             // metres per second at most
    float acceleration = 8.0f;      // metres per second squared
    float radius = 0.4f;            // the room it keeps from other agents, metres
    float height = 1.8f;            // metres
    float stoppingDistance = 0.2f;  // it has reached its destination this close, metres
  };

  NavAgent() = default;
  explicit NavAgent(Settings settings);

  const Settings& settings() const { return settings_; }
  // Values that are not positive (a negative stopping distance) are reported and
  // replaced by the defaults.
  void setSettings(Settings settings);

  // Walks to the mesh point nearest `point`. False (and logged) when there is
  // none near it; before the agent is on the mesh the destination waits.
  bool setDestination(const glm::vec3& point);
  // Halts at once, where it stands, and forgets the destination.
  void stop();
  // Moves the agent (and its object) to the mesh point nearest `point`.
  void warp(const glm::vec3& point);

  bool hasDestination() const { return state_->hasDestination; }
  const glm::vec3& destination() const { return state_->destination; }
  // Along the path still to walk; 0 without a destination.
  float remainingDistance() const { return state_->remaining; }
  // Within the stopping distance of the last destination (stays true until the next one).
  bool reached() const { return state_->reached; }
  glm::vec3 velocity() const { return state_->velocity; }
  bool onMesh() const { return state_->slot >= 0; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationWorld;

  // The crowd slot and the walk in progress; a copy starts off the crowd.
  struct State {
    NavigationWorld* world = nullptr;
    int slot = -1;
    bool hasDestination = false;
    bool destinationSent = false;
    bool reached = false;
    bool warnedOffMesh = false;
    glm::vec3 destination{0.0f};
    glm::vec3 velocity{0.0f};
    float remaining = 0.0f;
  };

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
