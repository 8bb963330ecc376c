/*
 * Drives a component's callbacks from its enabled flag and its object's active state, and tracks
 * the sequences it owns. Activation runs onCreate once, then onEnable on each switch-on, and
 * queues the start until that has happened. Sequences are accepted only while the component is
 * active; the scheduler starts and stops them, while the list here finds them by id or name.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/type_name.h"

namespace sky {

Component::~Component() {
  for (const detail::SequenceRun* run : state_->sequences)
    SKY_ASSERT(!run->running, "a component was destroyed from inside one of its own running sequences");
  stopAllSequences();
}

Transform& Component::transform() const { return gameObject().transform(); }
Scene& Component::scene() const { return gameObject().scene(); }
Engine& Component::engine() const { return gameObject().scene().engine(); }
const Time& Component::time() const { return engine().time(); }
detail::SequenceScheduler& Component::scheduler() const { return engine().sequences_; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!state_->owner) return;  // not on an object yet: it starts as it is set
  // Disabling passes false, so sequences already started are not stopped by it.
  if (on)
    activate();
  else
    deactivate(false);
}

void Component::activate() {
  State& s = *state_;
  if (s.destroying || !s.owner->activeInHierarchy()) return;
  if (!s.created) {
    // Set before the callback, so an onCreate that disables and re-enables the component does not
    // run twice.
    s.created = true;
    onCreate();
  }
  // onCreate may have switched the object off or disabled this component.
  if (!enabled_ || s.active || !s.owner->activeInHierarchy()) return;
  // Set before onEnable, so that callback can start sequences; from a first onCreate they are
  // still refused.
  s.active = true;
  onEnable();
  if (!s.started) scene().queueStart(*this);
}

void Component::deactivate(bool stopSequences) {
  if (stopSequences) stopAllSequences();
  if (!state_->active) return;
  // Cleared first, so a nested deactivation returns early and onDisable cannot start new
  // sequences.
  state_->active = false;
  onDisable();
}

SequenceId Component::startSequence(std::string_view name, Sequence sequence) {
  Sequence::Handle handle = sequence.release();
  SKY_ASSERT(handle, "startSequence was given an empty sequence (already started or moved from)");
  if (!state_->active) {
    log::warn("{} on '{}': sequence '{}' not started, the component is not active", typeName(typeid(*this)),
              gameObject().name, name);
    // release() handed the coroutine over to this function, so a refused one must be destroyed
    // here or its frame leaks.
    handle.destroy();
    return 0;
  }
  return scheduler().start(*this, name, handle);
}

void Component::listSequence(detail::SequenceRun& run) {
  run.ownerIndex = state_->sequences.size();
  state_->sequences.push_back(&run);
}

void Component::unlistSequence(detail::SequenceRun& run) {
  std::vector<detail::SequenceRun*>& runs = state_->sequences;
  SKY_ASSERT(run.ownerIndex < runs.size() && runs[run.ownerIndex] == &run, "a sequence was listed elsewhere");
  // Constant-time removal that does not keep order: taking A from A, B, C moves C to slot 0 and
  // updates its ownerIndex. If the run is already last, it is copied onto itself and popped.
  runs[run.ownerIndex] = runs.back();
  runs[run.ownerIndex]->ownerIndex = run.ownerIndex;
  runs.pop_back();
}

void Component::stopSequence(SequenceId id) {
  for (detail::SequenceRun* run : state_->sequences)
    if (run->id == id) {
      run->scheduler->stop(*run);
      return;
    }
}

void Component::stopSequence(std::string_view name) {
  std::vector<detail::SequenceRun*>& runs = state_->sequences;
  // Stopping takes a run out by moving the last one into its place: walk from the back.
  for (size_t i = runs.size(); i-- > 0;)
    if (i < runs.size() && runs[i]->name == name) runs[i]->scheduler->stop(*runs[i]);
}

void Component::stopAllSequences() {
  std::vector<detail::SequenceRun*>& runs = state_->sequences;
  // Runs backwards for the same reason as stopping by name; the bound is checked again in case one
  // stop removed several runs.
  for (size_t i = runs.size(); i-- > 0;)
    if (i < runs.size()) runs[i]->scheduler->stop(*runs[i]);
}

int Component::runningSequences() const {
  // A cancelled run can still be listed, so the list's size alone would count too many.
  return static_cast<int>(std::count_if(state_->sequences.begin(), state_->sequences.end(),
                                        [](const detail::SequenceRun* run) { return !run->cancelled; }));
}

bool Component::isSequenceRunning(std::string_view name) const {
  return std::any_of(state_->sequences.begin(), state_->sequences.end(),
                     [&](const detail::SequenceRun* run) { return !run->cancelled && run->name == name; });
}

}  // namespace sky
