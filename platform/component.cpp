#include "platform/component.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/type_name.h"

namespace sky {

Component::Component(const Component& other) : Referable(other), enabled_(other.enabled_) {}

Component::~Component() { stopAllSequences(); }

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on)
    activate();
  else
    deactivate(false);
}

void Component::activate() {
  if (destroying_ || !owner_->activeInHierarchy()) return;
  if (!created_) {
    created_ = true;
    onCreate();
  }
  // onCreate may have switched the object off or disabled this component.
  if (!enabled_ || active_ || !owner_->activeInHierarchy()) return;
  active_ = true;
  onEnable();
  if (!started_) scene().queueStart(*this);
}

void Component::deactivate(bool stopSequences) {
  if (stopSequences) stopAllSequences();
  if (!active_) return;
  active_ = false;
  onDisable();
}

SequenceId Component::startSequence(std::string_view name, Sequence sequence) {
  if (!active_) {
    log::warn("{} on '{}': sequence '{}' not started, the component is not active", typeName(typeid(*this)),
              owner_->name, name);
    return 0;  // `sequence` destroys the unstarted coroutine
  }
  static SequenceId lastId = 0;
  Sequence::Handle handle = sequence.release();
  handle.promise().time = &engine().time();
  const SequenceId id = ++lastId;
  sequences_.push_back({handle, id, std::string(name)});
  engine().listSequenceOwner(*this);
  runStep(sequences_.size() - 1);
  return id;
}

void Component::runStep(size_t index) {
  // The vector may grow while the step runs; entries are only ever cleared, never moved.
  Sequence::Handle handle = sequences_[index].handle;
  Sequence::promise_type& promise = handle.promise();
  promise.running = true;
  handle.resume();
  promise.running = false;
  if (handle.done() || promise.cancelled) {
    handle.destroy();
    sequences_[index].handle = {};
  }
}

void Component::resumeSequences(Sequence::Wake phase) {
  for (size_t i = 0; i < sequences_.size(); ++i) {
    Sequence::Handle handle = sequences_[i].handle;
    if (handle && !handle.promise().running && handle.promise().isDue(phase)) runStep(i);
  }
}

void Component::compactSequences() {
  std::erase_if(sequences_, [](const RunningSequence& s) { return !s.handle; });
}

void Component::stopSequence(SequenceId id) {
  for (RunningSequence& s : sequences_) {
    if (!s.handle || s.id != id) continue;
    if (s.handle.promise().running) {
      s.handle.promise().cancelled = true;  // destroyed as soon as it suspends
    } else {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Component::stopSequence(std::string_view name) {
  for (const RunningSequence& s : sequences_)
    if (s.handle && s.name == name) stopSequence(s.id);
}

void Component::stopAllSequences() {
  for (const RunningSequence& s : sequences_)
    if (s.handle) stopSequence(s.id);
}

int Component::runningSequences() const {
  return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(), [](const RunningSequence& s) {
    return s.handle && !s.handle.promise().cancelled;
  }));
}

bool Component::isSequenceRunning(std::string_view name) const {
  return std::any_of(sequences_.begin(), sequences_.end(), [&](const RunningSequence& s) {
    return s.handle && !s.handle.promise().cancelled && s.name == name;
  });
}

}  // namespace sky
