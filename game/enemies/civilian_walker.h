#pragma once
// A passer-by: walks its round of pavement corners over and over through the
// NavAgent on its object (crossing the streets where the round crosses them),
// facing where it walks. When the robot's minigun hits someone within earshot,
// the walker runs off, away from the shot, and after a while walks its round
// again from the corner it was heading for. Its feet stay on the ground under
// it, wherever the walkable mesh runs a little above. A walker whose object has no
// NavAgent is reported when the scene is built and stands where it is.

#include <glm/glm.hpp>
#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/subscriptions.h"

namespace sky {
class GameObject;
class NavAgent;
}  // namespace sky

class CivilianWalker : public sky::Component {
 public:
  std::vector<glm::vec3> route;  // corners walked in order, the last leading back to the first
  size_t firstCorner = 0;        // the corner it sets off for
  float walkSpeed = 1.4f;        // metres per second
  float runSpeed = 4.5f;
  float earshot = 30;       // metres from a shot that set the walker running
  float fleeDistance = 14;  // how far it runs
  double fleeTime = 6;      // seconds before it goes back to its round

  bool fleeing() const { return state_->fleeingUntil > 0; }
  size_t nextCorner() const { return state_->corner; }

  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  void onShot(sky::GameObject& target);
  sky::NavAgent* agent() const;
  void setPace(float speed);
  void walkOn();

  struct State {
    size_t corner = 0;
    double fleeingUntil = 0;  // game time; 0 while walking the round
  };
  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
