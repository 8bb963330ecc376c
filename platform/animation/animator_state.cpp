/*
 * Builds a state and appends the transitions out of it, turning a destination in another layer
 * into index -1.
 */
#include "platform/animation/animator_state.h"

#include "platform/animation/animation_clip.h"
#include "platform/log.h"

namespace sky {

// The loop default tests the member clip, which is declared before loop and so is already filled.
AnimatorState::AnimatorState(const void* layer, int index, std::string name, std::string fullName,
                             std::shared_ptr<const AnimationClip> stateClip)
    : clip(std::move(stateClip)),
      loop(clip && clip->looping()),
      layer_(layer),
      index_(index),
      name_(std::move(name)),
      fullName_(std::move(fullName)) {}

double AnimatorState::length() const { return clip ? clip->length() : emptyLength; }

AnimatorTransition& AnimatorState::addTransition(const AnimatorState& destination) {
  int to = destination.index_;
  if (destination.layer_ != layer_) {
    log::error("animator state '{}': transition to '{}' of another layer is never taken", fullName_,
               destination.fullName_);
    to = -1;
  }
  // A deque keeps its elements in place when it grows at the end, so references returned by
  // earlier calls stay valid.
  return transitions_.emplace_back(to, false);
}

}  // namespace sky
