#pragma once
// Components: the behaviours attached to objects. The engine calls their
// lifecycle moments; game code overrides the ones it needs.
//
// Order of the moments for one component:
//   onCreate      once, the first time its object is active (even if the component is disabled)
//   onEnable      each time it becomes active: object active in the hierarchy and component enabled
//   onStart       once, before its first onUpdate / onFixedUpdate
//   onFixedUpdate every physics step; onUpdate every frame; onLateUpdate after every frame's updates
//   onDisable     each time it stops being active (its object's sequences stop with it)
//   onTriggerEnter / Stay / Exit, onCollisionEnter / Stay / Exit
//                 after each physics step, from the contacts that step produced
//   onApplicationQuit when the application quits
//   onDestroy     once, when destroyed (only if it was ever created)
//
// onMessage receives a named message sent to its object (animation events use
// it to call a component's public operation by name).
//
// The engine calls onUpdate, onLateUpdate and onFixedUpdate only on components
// whose class overrides them (found when the component is added), so a
// component without per-frame work costs nothing per frame.
//
// Copies are made only for copies of template objects: the implicit copy takes
// the settings (a derived class's plain members, `enabled`) and starts the
// run-time state afresh (see sky::Fresh).

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/assert.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/sequence.h"

namespace sky {

class Collider;
class Engine;
class GameObject;
struct Collision;
class HandleFields;
class Scene;
class SetupCheck;
class Transform;
struct Time;

// Maps parts of a template to their copies while a copy is made, so components
// can point their references at the copy's own parts. A reference to anything
// outside the template is left as it is.
class CloneMap {
 public:
  template <class T>
  Handle<T> remap(const Handle<T>& original) const {
    Handle<T> copy = original;
    repoint(copy);
    return copy;
  }
  // Points `handle` at the copy of its target, when that target was copied.
  void repoint(UntypedHandle& handle) const {
    const auto it = map_.find(handle.target());
    if (it != map_.end()) handle.pointAt(it->second);
  }
  void add(const Referable* original, Referable* copy) { map_[original] = copy; }

 private:
  std::unordered_map<const Referable*, Referable*> map_;
};

class Component : public Referable {
 public:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const {
    SKY_ASSERT(state_->owner, "a component was used before it was added to an object");
    return *state_->owner;
  }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return state_->active; }

  // Timed sequences owned by this component. Starting one on an inactive
  // component is refused with a warning, as it could never run.
  SequenceId startSequence(std::string_view name, Sequence sequence);
  SequenceId startSequence(Sequence sequence) { return startSequence({}, std::move(sequence)); }
  void stopSequence(SequenceId id);
  void stopSequence(std::string_view name);  // every running sequence of that name
  void stopAllSequences();
  int runningSequences() const;
  bool isSequenceRunning(std::string_view name) const;

  // Declares the component's handle fields, once: the engine reports the
  // required ones left empty when the scene is built and points a copy's fields
  // at the copy's own parts (see HandleFields).
  virtual void handles(HandleFields&) const {}
  // Reports set-up errors beyond the required handles (see SetupCheck).
  virtual void checkSetup(SetupCheck&) const {}
  // Called on the copy after a template object was copied and its handle
  // fields were remapped, for references kept elsewhere (a button's listeners).
  virtual void onCloned(const CloneMap&) {}
  // A named message for this component; true when it knows the name.
  virtual bool onMessage(std::string_view /*name*/) { return false; }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onApplicationQuit() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class PhysicsWorld;  // delivers the trigger and collision moments
  friend class detail::SequenceScheduler;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  // The per-frame hooks a class overrides, one bit each.
  enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
  static constexpr int kHookCount = 3;
  // An overriding member is either inaccessible from here or declared in a
  // class other than Component; only the inherited empty one is neither.
  template <class T>
  static constexpr uint8_t hooksOf() {
    uint8_t hooks = 0;
    if constexpr (!requires {
                    { &T::onUpdate } -> std::same_as<void (Component::*)()>;
                  })
      hooks |= kUpdate;
    if constexpr (!requires {
                    { &T::onLateUpdate } -> std::same_as<void (Component::*)()>;
                  })
      hooks |= kLateUpdate;
    if constexpr (!requires {
                    { &T::onFixedUpdate } -> std::same_as<void (Component::*)()>;
                  })
      hooks |= kFixedUpdate;
    return hooks;
  }

  void activate();
  void deactivate(bool stopSequences);
  void listSequence(detail::SequenceRun& run);
  void unlistSequence(detail::SequenceRun& run);
  detail::SequenceScheduler& scheduler() const;

  // What the engine learns about a component while it runs; a copy starts afresh.
  struct State {
    GameObject* owner = nullptr;
    size_t sceneIndex = 0;
    size_t hookIndex[kHookCount] = {};  // where the scene lists it for each hook it has
    bool created = false;
    bool active = false;
    bool started = false;
    bool destroying = false;
    std::vector<detail::SequenceRun*> sequences;
  };

  // What the type says; copied with the component.
  Cloner cloner_ = nullptr;
  uint8_t hooks_ = kUpdate | kLateUpdate | kFixedUpdate;
  bool enabled_ = true;
  Fresh<State> state_;
};

}  // namespace sky
