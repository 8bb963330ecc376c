#pragma once
// The state machine an Animator runs, as an asset built by code and shared by
// every animator that uses it (std::shared_ptr). Build it completely, then hand
// it to animators; they never change it.
//
//   auto robot = std::make_shared<AnimatorController>("Robot");
//   robot->addFloat("AxisY");
//   robot->addTrigger("Fire");
//   AnimatorState& idle = robot->addState("Idle", idleClip);   // first state: the default
//   AnimatorState& walk = robot->addState("Walk", walkClip);
//   idle.addTransition(walk).whenGreater("AxisY", 0.1).withDuration(0.2);
//   walk.addTransition(idle).whenLess("AxisY", 0.1);
//
// It starts with one layer, "Base Layer". Further layers are mixed over the
// ones below by their weight. References returned while building stay valid.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_state.h"

namespace sky {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  double defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  int defaultState = 0;
  std::deque<AnimatorState> states;
  std::deque<AnimatorTransition> anyStateTransitions;  // looked at before the current state's own
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller");

  const std::string& name() const { return name_; }

  // A second parameter of the same name is logged and ignored.
  void addFloat(std::string name, float defaultValue = 0);
  void addInt(std::string name, int defaultValue = 0);
  void addBool(std::string name, bool defaultValue = false);
  void addTrigger(std::string name);
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int findParameter(std::string_view name) const;  // -1 when missing

  // Returns the new layer's index.
  int addLayer(std::string name, float defaultWeight = 1);
  const std::deque<AnimatorControllerLayer>& layers() const { return layers_; }
  int findLayer(std::string_view name) const;  // -1 when missing

  // A state in `layer` (an unknown layer is logged and the base layer used).
  // The first state of a layer is its default state.
  AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                          int layer = 0);
  void setDefaultState(const AnimatorState& state);
  // A transition from whatever state the destination's layer is in.
  AnimatorTransition& addAnyStateTransition(const AnimatorState& destination);

  // By name or full name, in one layer or (layer -1) the first layer that has it.
  const AnimatorState* findState(std::string_view name, int layer = -1) const;

 private:
  void addParameter(std::string name, AnimatorParameterType type, double defaultValue);
  AnimatorControllerLayer* layerOf(const AnimatorState& state);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorControllerLayer> layers_;
  std::deque<AnimatorTransition> orphanTransitions_;  // handed out for bad requests, never taken
};

}  // namespace sky
