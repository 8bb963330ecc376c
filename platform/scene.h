#pragma once
// A scene: the objects of one load. Built by code (a builder registered with
// the engine), then started: every root is switched on in the order it was made.
// Destroying is deferred to the end of the frame.

#include <bit>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/motion/tweens.h"

namespace sky {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();  // every object goes: its inactive and destroyed moments run
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }
  bool running() const { return running_; }

  // A new object, switched on, as the last child of `parent` (or a new root).
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // A deep copy of `original` (children and components) under `parent`.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Destroyed at the end of the frame; until then it is still there.
  void destroy(GameObject& object);
  void destroy(Component& component);

  // Among active objects only.
  GameObject* find(std::string_view name) const;
  std::vector<GameObject*> findAll(std::string_view name) const;  // in the order they were made
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

  // The scene's value tweens, advanced by the frame loop after the every-frame calls.
  Tweens& tweens() { return tweens_; }

  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // Runs every component's set-up check, logs each error, returns how many.
  int checkSetup() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;

  GameObject& makeObject(std::string name, GameObject* parent);
  GameObject& cloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                        std::vector<Component*>& made);
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);
  void releaseObject(GameObject& object);
  void detach(GameObject& object);

  // Engine side.
  void start();
  void teardown();
  void flushStarts();
  // The started components whose class has `hook`, in the order they were
  // added. Components added meanwhile are reached too; destroyed ones are null
  // until the frame ends.
  template <class Fn>
  void forEachStarted(Component::Hook hook, Fn&& fn) {
    std::vector<Component*>& list = hooked_[std::countr_zero(static_cast<unsigned>(hook))];
    for (size_t i = 0; i < list.size(); ++i)
      if (Component* c = list[i]; c && c->state_->active && c->state_->started) fn(*c);
  }
  template <class Fn>
  void forEachActive(Fn&& fn) {
    for (size_t i = 0; i < components_.size(); ++i)
      if (Component* c = components_[i]; c && c->state_->active) fn(*c);
  }
  void flushDestroys();
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  void queueStart(Component& c) { pendingStarts_.emplace_back(&c); }

  Engine* engine_;
  std::string name_;
  bool running_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // in the order they were added; null once destroyed
  std::vector<Component*> hooked_[Component::kHookCount];  // the same, of those with each per-frame hook
  bool componentsHaveGaps_ = false;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<GameObject>> pendingObjectDestroys_;
  std::vector<Handle<Component>> pendingComponentDestroys_;
  Tweens tweens_;
};

}  // namespace sky
