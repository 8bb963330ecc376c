/*
 * Keeps each object's activeInHierarchy_ in step with its own switch, its parents and its scene,
 * and passes changes on to components and children. setActive and setParent alter one input and
 * then call refreshActive, which recomputes the result and walks down the tree only if it changed.
 * Components join through attach, which ties them to the object before their moments run.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/scene.h"

namespace sky {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() = default;

// Under an inactive parent this only records the wish; the object becomes active once the parent
// does.
void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActive();
}

// A root has no parent to ask, so it follows the scene: roots stay inactive until the scene runs.
bool GameObject::parentActive() const { return parent_ ? parent_->activeInHierarchy_ : scene_->running(); }

void GameObject::refreshActive() {
  const bool active = activeSelf_ && !destroying_ && parentActive();
  // Children depend on this object only through this value, so if it is unchanged the whole
  // subtree can be skipped.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Any moment below may switch objects on or off again, this one included;
  // each step re-checks instead of trusting what it saw before.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != active) return;  // a nested switch already handled the rest
    if (active)
      components_[i]->activate();
    else
      components_[i]->deactivate(true);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    if (activeInHierarchy_ != active) return;
    children_[i]->refreshActive();
  }
}

void GameObject::attach(std::unique_ptr<Component> component, bool runLifecycle) {
  SKY_ASSERT(!component->state_->owner, "a component was attached to a second object");
  // Owner and registration come before activate, so onCreate can already use gameObject() and the
  // scene.
  component->state_->owner = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_->registerComponent(c);
  if (runLifecycle) c.activate();
}

// Looks at direct children only; among equal names the first in child order wins.
GameObject* GameObject::findChild(std::string_view childName) const {
  for (GameObject* child : children_)
    if (child->name == childName) return child;
  return nullptr;
}

void GameObject::setParent(GameObject* newParent) {
  if (newParent == parent_ || newParent == this) return;
  SKY_ASSERT(!newParent || newParent->scene_ == scene_, "an object was given a parent in another scene");
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // Detached while parent_ still names the old parent, before the new link is made.
  scene_->detach(*this);
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else
    scene_->roots_.push_back(this);
  // The new parent may differ in state: an active object moved under an inactive one is switched
  // off here, subtree included.
  refreshActive();
}

bool GameObject::sendMessage(std::string_view message) {
  bool handled = false;
  // Does not stop at the first taker. Indexing with a fresh size each time tolerates handlers that
  // add components.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->isActiveAndEnabled() && components_[i]->onMessage(message)) handled = true;
  if (!handled) log::warn("'{}': no active component takes the message '{}'", name, message);
  return handled;
}

}  // namespace sky
