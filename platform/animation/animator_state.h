#pragma once
// A state of an animator state machine: the clip it plays, how fast, whether it
// loops, its tag, the root motion it produces and the transitions out of it.
// States are made by AnimatorController::addState.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/animation/animator_transition.h"

namespace sky {

class AnimationClip;
class Animator;

// Motion of the animated object a state asks for, in the object's own axes:
// metres per second along them and radians per second about them.
struct RootMotionVelocity {
  glm::vec3 linear{0.0f};
  glm::vec3 angular{0.0f};
};

// Root motion of a state from the animator's parameters and the state's normalized time.
using RootMotionFunction = std::function<RootMotionVelocity(const Animator&, double normalizedTime)>;

class AnimatorState {
 public:
  AnimatorState(const void* layer, int index, std::string name, std::string fullName,
                std::shared_ptr<const AnimationClip> clip);

  const std::string& name() const { return name_; }
  const std::string& fullName() const { return fullName_; }  // "Base Layer.Idle"
  int index() const { return index_; }

  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state then only takes time
  std::string tag;
  bool loop = false;           // starts as the clip's wrap mode
  double speed = 1;            // negative speeds count as 0
  std::string speedParameter;  // a float parameter multiplying `speed`, if set
  double emptyLength = 1;      // seconds, for a state without a clip
  RootMotionFunction rootMotion;

  // The clip's length, or emptyLength without a clip.
  double length() const;

  // A transition to `destination`, which must be a state of the same layer
  // (otherwise it is logged and never taken).
  AnimatorTransition& addTransition(const AnimatorState& destination);
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  friend class AnimatorController;
  const void* layer_;
  int index_;
  std::string name_;
  std::string fullName_;
  std::deque<AnimatorTransition> transitions_;
};

}  // namespace sky
