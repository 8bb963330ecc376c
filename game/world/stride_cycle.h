#pragma once
// Arms and legs that swing as a person moves: whatever moves the object (a
// path, the navigation mesh, a criminal's run), the cycle measures how far it
// went across the ground this frame and advances its phase by that distance
// over the stride's length, so feet keep pace with the ground. Below
// `runSpeed` it walks, above it runs (longer strides, bent elbows, knees
// lifted higher); standing, the limbs settle back to where they hang at rest.
// It keeps still while the figure is not upright (lying, knocked over) or a
// clip of the object's Animation plays (a flinch, a fall), so it never fights
// them.
//
//   auto& stride = person.add<StrideCycle>();
//   stride.figure = &figure;
//   stride.legs = {&hipL, &hipR};  // pivots at the joints, swung about their own X
//
// A limb left empty keeps its pose (an arm that holds a gun).

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"

namespace sky {
class GameObject;
}

class StrideCycle : public sky::Component {
 public:
  enum class Gait { Still, Walk, Run };
  using Pair = std::array<sky::Handle<sky::GameObject>, 2>;  // left, right

  sky::Handle<sky::GameObject> figure;  // upright while it may stride
  Pair arms, forearms, legs, shins;
  float walkStride = 1.5f;  // metres of ground per cycle (two steps) at a walk
  float runStride = 2.6f;   // and at a run
  float runSpeed = 2.5f;    // metres per second where the walk turns into a run

  void handles(sky::HandleFields& fields) const override;

  Gait gait() const { return state_->gait; }
  float speed() const { return state_->speed; }
  // Cycles gone through since it started (one cycle: a step of each foot).
  double phase() const { return state_->phase; }
  // How far into its swing the cycle is: 0 still, 1 at full walk or run.
  float swing() const { return state_->swing; }

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  struct Limb {
    sky::Handle<sky::GameObject> pivot;
    glm::quat rest{1, 0, 0, 0};
  };
  struct State {
    std::array<Limb, 8> limbs;  // arms, forearms, legs, shins; left then right
    glm::vec3 last{0.0f};
    float speed = 0;
    float swing = 0;
    float run = 0;  // 0 walking .. 1 running, eased between
    double phase = 0;
    Gait gait = Gait::Still;
  };

  bool mayStride() const;
  void pose();
  sky::Fresh<State> state_;
};
