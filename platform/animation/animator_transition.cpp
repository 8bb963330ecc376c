/*
 * Appends conditions in call order and hands back the same transition, so calls chain and
 * conditions accumulate.
 */
#include "platform/animation/animator_transition.h"

namespace sky {

AnimatorTransition& AnimatorTransition::when(std::string parameter, AnimatorCondition::Mode mode,
                                             double threshold) {
  conditions_.push_back(AnimatorCondition{std::move(parameter), mode, threshold});
  return *this;
}

}  // namespace sky
