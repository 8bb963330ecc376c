#pragma once
// A transition of an animator state machine: from one state (or from any
// state of the layer) to a destination state of the same layer.
//
// It is taken when all its conditions hold and, if it has an exit time, once
// the source state's normalized time has passed that exit time:
//   - a looping source state with an exit time below 1 is ready each time it
//     passes that point of a loop (0.8 → at 0.8, 1.8, 2.8, ...);
//   - otherwise it is ready from the moment the normalized time reaches the
//     exit time onwards.
// A transition with neither conditions nor an exit time is never taken.
// Triggers its conditions use are consumed when it is taken. `duration` is the
// cross-fade time in seconds; the destination starts at normalized time
// `offset`. Conditions on a parameter the controller does not have are false.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

struct AnimatorCondition {
  enum class Mode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual, Trigger };
  std::string parameter;
  Mode mode = Mode::IsTrue;
  double threshold = 0;
};

class AnimatorTransition {
 public:
  AnimatorTransition(int destination, bool fromAnyState)
      : destination_(destination), fromAnyState_(fromAnyState) {}

  double duration = 0.25;
  std::optional<double> exitTime;
  double offset = 0;
  // Only for transitions from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;

  AnimatorTransition& when(std::string parameter, AnimatorCondition::Mode mode, double threshold = 0);
  AnimatorTransition& whenTrue(std::string parameter) {
    return when(std::move(parameter), AnimatorCondition::Mode::IsTrue);
  }
  AnimatorTransition& whenFalse(std::string parameter) {
    return when(std::move(parameter), AnimatorCondition::Mode::IsFalse);
  }
  AnimatorTransition& whenGreater(std::string parameter, double v) {
    return when(std::move(parameter), AnimatorCondition::Mode::Greater, v);
  }
  AnimatorTransition& whenLess(std::string parameter, double v) {
    return when(std::move(parameter), AnimatorCondition::Mode::Less, v);
  }
  AnimatorTransition& whenEquals(std::string parameter, double v) {
    return when(std::move(parameter), AnimatorCondition::Mode::Equals, v);
  }
  AnimatorTransition& whenNotEqual(std::string parameter, double v) {
    return when(std::move(parameter), AnimatorCondition::Mode::NotEqual, v);
  }
  AnimatorTransition& whenTriggered(std::string parameter) {
    return when(std::move(parameter), AnimatorCondition::Mode::Trigger);
  }
  AnimatorTransition& withDuration(double seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& withExitTime(double normalizedTime) {
    exitTime = normalizedTime;
    return *this;
  }
  AnimatorTransition& withOffset(double normalizedTime) {
    offset = normalizedTime;
    return *this;
  }

  // Index of the destination in its layer; -1 when it was built with a state of another layer.
  int destination() const { return destination_; }
  bool fromAnyState() const { return fromAnyState_; }
  const std::vector<AnimatorCondition>& conditions() const { return conditions_; }

 private:
  int destination_;
  bool fromAnyState_;
  std::vector<AnimatorCondition> conditions_;
};

}  // namespace sky
