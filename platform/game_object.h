#pragma once
// Objects of a scene: name, tag, layer, an active switch of their own, a
// transform with a parent and ordered children, and components. An object is
// active in the hierarchy when it and all its parents are switched on (and its
// scene is running). Objects are made and destroyed through their Scene.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/transform.h"

namespace sky {

class Scene;

class GameObject final : public Referable {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool isDestroying() const { return destroying_; }

  // Adds a component. On an active object it is created and enabled at once.
  template <class T, class... A>
  T& add(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    component->hooks_ = Component::hooksOf<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
      component->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    attach(std::move(component), true);
    return ref;
  }
  // Adds a component configured by its settings, as scene code reads best:
  // add<Rigidbody>({.mass = 3}).
  template <class T>
  requires requires { typename T::Settings; }
  T& add(typename T::Settings settings) { return add<T, typename T::Settings>(std::move(settings)); }

  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->state_->destroying) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->state_->destroying) found.push_back(t);
    return found;
  }
  // First T on this object or below it, depth first.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  GameObject* findChild(std::string_view childName) const;
  // Re-parents keeping the local pose; nullptr makes it a root of its scene.
  void setParent(GameObject* newParent);

  // Offers a named message to every active component of this object, in order;
  // false (and a warning) when none of them knows it.
  bool sendMessage(std::string_view message);

 private:
  friend class Scene;
  friend class Component;
  GameObject(Scene& scene, std::string objectName);

  void attach(std::unique_ptr<Component> component, bool runLifecycle);
  void refreshActive();
  bool parentActive() const;

  Scene* scene_;
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  size_t storageIndex_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Switches the object on or off when the handle still points at one; an empty
// handle is skipped, as a reference left unset in a scene is.
inline void setActive(const Handle<GameObject>& object, bool on) {
  if (object) object->setActive(on);
}

}  // namespace sky
