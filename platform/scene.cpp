/*
 * Owns a scene's objects and carries them from creation through cloning to destruction. objects_
 * holds the ownership, while roots_, parent_ and children_ are plain pointers that form the tree,
 * so an object has to be unlinked before it is freed. destroy() only queues; flushDestroys() does
 * the work and afterwards closes the gaps that removed components leave in the component lists.
 * Components are also listed per hook, and each remembers its positions so that it can be removed
 * without a search.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/handle_fields.h"
#include "platform/log.h"
#include "platform/setup_check.h"
#include "platform/type_name.h"

namespace sky {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() { teardown(); }

// Links the object into storage and tree but does not refresh its active state; the caller does
// that once the object is complete. storageIndex_ must match the slot in objects_, since
// releaseObject() removes by it.
GameObject& Scene::makeObject(std::string name, GameObject* parent) {
  SKY_ASSERT(!parent || &parent->scene() == this, "an object was made under a parent in another scene");
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  ref.storageIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  ref.parent_ = parent;
  if (parent)
    parent->children_.push_back(&ref);
  else
    roots_.push_back(&ref);
  return ref;
}

GameObject& Scene::create(std::string name, GameObject* parent) {
  GameObject& object = makeObject(std::move(name), parent);
  object.refreshActive();
  return object;
}

// Copies parent before children and notes every original with its copy in the map. Parts already
// being destroyed are left out, but an object merely queued by destroy() is still copied, as its
// flag is not set until destroyNow().
GameObject& Scene::cloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<Component*>& made) {
  GameObject& copy = makeObject(original.name, parent);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_.localPosition = original.transform_.localPosition;
  copy.transform_.localRotation = original.transform_.localRotation;
  copy.transform_.localScale = original.transform_.localScale;
  map.add(&original, &copy);
  for (const auto& component : original.components_) {
    if (component->state_->destroying) continue;
    if (!component->cloner_) {
      // typeid gives the component's actual class only through a reference to the object; applied
      // to the pointer it would name the pointer's type.
      const Component& uncopyable = *component;
      log::error("{} on '{}' cannot be copied; the copy of '{}' goes without it",
                 typeName(typeid(uncopyable)), original.name, original.name);
      continue;
    }
    std::unique_ptr<Component> clone = component->cloner_(*component);
    // The raw pointer is noted before attach() takes ownership; moving the unique_ptr does not
    // move the component itself.
    map.add(component.get(), clone.get());
    made.push_back(clone.get());
    copy.attach(std::move(clone), false);
  }
  for (const GameObject* child : original.children_)
    if (!child->destroying_) cloneTree(*child, &copy, map, made);
  return copy;
}

// The whole tree is copied before any handle is remapped, because a component may refer to one
// that is copied later. Activation comes last, when all handles are remapped. onCloned() runs
// component by component, so the handles of later components are not yet remapped at that moment.
GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
  CloneMap map;
  std::vector<Component*> made;
  GameObject& copy = cloneTree(original, parent, map, made);
  for (Component* c : made) {
    remapHandles(*c, map);
    c->onCloned(map);
  }
  copy.refreshActive();
  return copy;
}

// The object stays alive until flushDestroys(). Queuing it twice does no harm as long as its
// handle yields null once the first entry has freed it.
void Scene::destroy(GameObject& object) {
  SKY_ASSERT(&object.scene() == this, "an object was destroyed through another scene");
  if (object.destroying_) return;
  pendingObjectDestroys_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
  SKY_ASSERT(&component.scene() == this, "a component was destroyed through another scene");
  if (component.state_->destroying) return;
  pendingComponentDestroys_.emplace_back(&component);
}

// The destroying flag is set before onDestroy(), so a destroy() call on the same component from
// there is ignored. Unregistering needs the component alive, and the final erase frees it: the
// reference is dead on return. A component that was never created gets no onDestroy().
void Scene::destroyNow(Component& component) {
  GameObject& owner = component.gameObject();
  component.deactivate(true);
  component.state_->destroying = true;
  if (component.state_->created) component.onDestroy();
  component.stopAllSequences();
  unregisterComponent(component);
  std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

void Scene::destroyNow(GameObject& object) {
  if (object.destroying_) return;
  // Set before the refresh, so a nested destroyNow() on this object returns at once instead of
  // releasing it twice.
  object.destroying_ = true;
  object.refreshActive();  // the whole subtree becomes inactive: onDisable runs
  releaseObject(object);
}

// Runs the destroyed moments of a subtree that is already inactive, then frees it.
void Scene::releaseObject(GameObject& object) {
  // destroyNow() marks only the top object; this marks each descendant as the recursion reaches
  // it. A parent's onDestroy() runs before its children's, yet the children are freed first.
  object.destroying_ = true;
  for (const auto& c : object.components_) {
    c->state_->destroying = true;
    if (c->state_->created) c->onDestroy();
  }
  while (!object.children_.empty()) releaseObject(*object.children_.back());
  for (const auto& c : object.components_) {
    c->stopAllSequences();
    unregisterComponent(*c);
  }
  detach(object);
  const size_t index = object.storageIndex_;
  // Fills the hole with the last object instead of shifting the rest: removing index 1 of 5 moves
  // the object at 4 to 1 and updates its index. For the last object the swap changes nothing.
  // Storage order therefore stops being creation order.
  std::swap(objects_[index], objects_.back());
  objects_[index]->storageIndex_ = index;
  objects_.pop_back();  // frees the object and its components
}

void Scene::detach(GameObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  // From the back: teardown releases the last sibling first, so this stays cheap.
  const auto it = std::find(siblings.rbegin(), siblings.rend(), &object);
  // A reverse iterator's base() lies one element further on, so stepping once more first makes it
  // point at the found object. The order of the remaining siblings is kept, and releaseObject()'s
  // loop over children relies on this removal to end.
  if (it != siblings.rend()) siblings.erase(std::next(it).base());
  object.parent_ = nullptr;
}

// Inactive objects are not found. Among several with the same name the first in storage order
// wins, which may change after a removal.
GameObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAll(std::string_view name) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->name == name) found.push_back(o.get());
  return found;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) found.push_back(o.get());
  return found;
}

// Reports every problem instead of stopping at the first, and returns their number, 0 when there
// are none. Null entries are components removed since the last flushDestroys().
int Scene::checkSetup() const {
  SetupCheck check;
  for (const Component* c : components_) {
    if (!c) continue;
    check.current_ = c;
    requireHandles(*c, check);
    c->checkSetup(check);
  }
  for (const std::string& e : check.errors()) log::error("Set-up error in scene '{}': {}", name_, e);
  return static_cast<int>(check.errors().size());
}

void Scene::registerComponent(Component& c) {
  c.state_->sceneIndex = components_.size();
  components_.push_back(&c);
  for (int h = 0; h < Component::kHookCount; ++h) {
    // Bit h of hooks_ selects list h: a value of 5 puts the component in lists 0 and 2.
    if (!(c.hooks_ & (1 << h))) continue;
    c.state_->hookIndex[h] = hooked_[h].size();
    hooked_[h].push_back(&c);
  }
}

// Leaves null in place of the component, so a walk over these lists keeps its positions while
// components disappear. Code walking them must skip nulls until flushDestroys() closes the gaps.
void Scene::unregisterComponent(Component& c) {
  components_[c.state_->sceneIndex] = nullptr;
  for (int h = 0; h < Component::kHookCount; ++h)
    if (c.hooks_ & (1 << h)) hooked_[h][c.state_->hookIndex[h]] = nullptr;
  componentsHaveGaps_ = true;
}

void Scene::start() {
  running_ = true;
  // Goes by index and reads the size each time, so the loop stays valid if roots_ grows during a
  // refresh.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->refreshActive();
}

// A running scene first refreshes every root with running_ false, before anything is freed. The
// loop takes roots until none is left, so a root added by a destroyed moment is released as well.
// By then the component lists hold only nulls.
void Scene::teardown() {
  if (running_) {
    running_ = false;
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->refreshActive();
  }
  while (!roots_.empty()) releaseObject(*roots_.back());
  components_.clear();
  for (std::vector<Component*>& list : hooked_) list.clear();
  pendingStarts_.clear();
}

void Scene::flushStarts() {
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {  // a start may queue more
    // Takes the pointer out first, since onStart() may grow the queue and move its entries.
    // Setting started before the call means a second entry for the same component is skipped. An
    // inactive component is dropped from the queue without being started.
    Component* c = pendingStarts_[i].get();
    if (!c || c->state_->started || !c->state_->active) continue;
    c->state_->started = true;
    c->onStart();
  }
  pendingStarts_.clear();
}

void Scene::flushDestroys() {
  // Destroyed moments may destroy more; keep going until nothing is left.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // The queue is moved out before it is walked, because destroyed moments may add to it. Queued
    // components go before queued objects in each round.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (const auto& h : components)
      if (Component* c = h.get(); c && !c->state_->destroying) destroyNow(*c);
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (const auto& h : objects)
      if (GameObject* o = h.get()) destroyNow(*o);
  }
  if (componentsHaveGaps_) {
    std::erase(components_, nullptr);
    // Closing gaps shifts entries, so stored positions are rewritten: in A, null, C the last one
    // moves from 2 to 1. This must not run while something else walks these lists by index.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->state_->sceneIndex = i;
    for (int h = 0; h < Component::kHookCount; ++h) {
      std::erase(hooked_[h], nullptr);
      for (size_t i = 0; i < hooked_[h].size(); ++i) hooked_[h][i]->state_->hookIndex[h] = i;
    }
    componentsHaveGaps_ = false;
  }
}

}  // namespace sky
