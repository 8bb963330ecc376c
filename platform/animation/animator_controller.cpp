/*
 * Builds the state machine in append-only lists and answers lookups by name with linear scans, so
 * the first match in insertion order wins. Layers, states and transitions sit in deques, whose
 * emplace_back leaves existing elements where they are; states point back to their layer, and that
 * address later tells which layer of this controller a state belongs to. Bad requests are logged
 * and still give the caller something usable, so chained building calls keep working.
 */
#include "platform/animation/animator_controller.h"

#include "platform/log.h"

namespace sky {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
  // There is a layer 0 from the start, which addState relies on as its fallback.
  layers_.emplace_back().name = "Base Layer";
}

void AnimatorController::addParameter(std::string name, AnimatorParameterType type, double defaultValue) {
  // Names are unique across types: after addFloat("Fire"), addTrigger("Fire") changes nothing and
  // the float stays.
  if (findParameter(name) >= 0) {
    log::warn("animator controller '{}': parameter '{}' already exists, the second one is ignored", name_,
              name);
    return;
  }
  parameters_.push_back(AnimatorParameter{std::move(name), type, defaultValue});
}

void AnimatorController::addFloat(std::string name, float defaultValue) {
  addParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}
void AnimatorController::addInt(std::string name, int defaultValue) {
  addParameter(std::move(name), AnimatorParameterType::Int, defaultValue);
}
void AnimatorController::addBool(std::string name, bool defaultValue) {
  addParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}
void AnimatorController::addTrigger(std::string name) {
  addParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}

int AnimatorController::findParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::addLayer(std::string name, float defaultWeight) {
  AnimatorControllerLayer& layer = layers_.emplace_back();
  layer.name = std::move(name);
  layer.defaultWeight = defaultWeight;
  return static_cast<int>(layers_.size() - 1);
}

int AnimatorController::findLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorState& AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                            int layer) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    log::error("animator controller '{}': no layer {} for state '{}', it goes to the base layer", name_,
               layer, name);
    layer = 0;
  }
  AnimatorControllerLayer& l = layers_[static_cast<size_t>(layer)];
  for (const AnimatorState& s : l.states)
    if (s.name() == name)
      log::warn("animator controller '{}': layer '{}' has two states '{}'; playing by name finds the first",
                name_, l.name, name);
  // Must be built before name is moved into the state below. "Idle" in the base layer becomes
  // "Base Layer.Idle".
  std::string fullName = l.name + "." + name;
  // The size before the insertion is the new state's index, so the first state gets 0, matching
  // the layer's initial defaultState.
  return l.states.emplace_back(&l, static_cast<int>(l.states.size()), std::move(name), std::move(fullName),
                               std::move(clip));
}

AnimatorControllerLayer* AnimatorController::layerOf(const AnimatorState& state) {
  // Compares addresses, not names, so an equally named layer in another controller does not match.
  for (AnimatorControllerLayer& l : layers_)
    if (state.layer_ == &l) return &l;
  log::error("animator controller '{}': state '{}' belongs to another controller", name_, state.fullName());
  return nullptr;
}

void AnimatorController::setDefaultState(const AnimatorState& state) {
  if (AnimatorControllerLayer* l = layerOf(state)) l->defaultState = state.index();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(const AnimatorState& destination) {
  if (AnimatorControllerLayer* l = layerOf(destination))
    return l->anyStateTransitions.emplace_back(destination.index(), true);
  // The destination -1 names no state. Each bad call gets its own element, kept outside every
  // layer.
  return orphanTransitions_.emplace_back(-1, true);
}

const AnimatorState* AnimatorController::findState(std::string_view name, int layer) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    // A layer index past the end skips every layer and yields null.
    if (layer >= 0 && static_cast<int>(i) != layer) continue;
    for (const AnimatorState& s : layers_[i].states)
      if (s.name() == name || s.fullName() == name) return &s;
  }
  return nullptr;
}

}  // namespace sky
