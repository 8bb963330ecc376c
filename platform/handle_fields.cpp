/*
 * Walks the handle fields that components declare and does three jobs on them: it reports required
 * fields left empty, repoints a copy's handles through a clone map, and lists part handles that
 * lead out of a tree. Each job is a short-lived HandleFields listener that a free function passes
 * to the component's handles member, whose required and optional calls come back to visit, one
 * field at a time.
 */
#include "platform/handle_fields.h"

#include <fmt/format.h>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/setup_check.h"
#include "platform/type_name.h"

namespace sky {
namespace {

class RequiredCheck final : public HandleFields {
 public:
  explicit RequiredCheck(SetupCheck& check) : check_(check) {}

 private:
  void visit(const Field& field) override {
    if (!field.required) return;
    if (!field.handles.isList()) {
      if (!field.handles[0].target()) check_.fail(field.name, "is empty");
      return;
    }
    // The loop below has nothing to report for an empty list, so the list fails here under its
    // plain name. In a list of three, an unset middle entry fails as name[1].
    if (field.handles.size() == 0) check_.fail(field.name, "is empty");
    for (size_t i = 0; i < field.handles.size(); ++i)
      if (!field.handles[i].target()) check_.fail(fmt::format("{}[{}]", field.name, i), "is empty");
  }

  SetupCheck& check_;
};

class Remap final : public HandleFields {
 public:
  explicit Remap(const CloneMap& map) : map_(map) {}

 private:
  // The fields belong to the copy being made, which is not const: only their
  // declaration is.
  void visit(const Field& field) override {
    for (size_t i = 0; i < field.handles.size(); ++i)
      map_.repoint(const_cast<UntypedHandle&>(field.handles[i]));
  }

  const CloneMap& map_;
};

// The tree's root counts as inside; a null object counts as outside.
bool within(const GameObject* object, const GameObject& tree) {
  for (; object; object = object->parent())
    if (object == &tree) return true;
  return false;
}

// Handles may point at objects or components, so both are reduced to the object that carries them.
const GameObject* objectOf(const Referable* target) {
  if (const auto* object = dynamic_cast<const GameObject*>(target)) return object;
  if (const auto* component = dynamic_cast<const Component*>(target)) return &component->gameObject();
  return nullptr;
}

class OutsideParts final : public HandleFields {
 public:
  OutsideParts(const GameObject& tree, std::vector<std::string>& found) : tree_(tree), found_(found) {}
  void look(const Component& component) {
    // visit receives only the field, so the component must be stored before handles calls back.
    component_ = &component;
    component.handles(*this);
  }

 private:
  void visit(const Field& field) override {
    if (field.reach != kPart) return;
    for (size_t i = 0; i < field.handles.size(); ++i) {
      const Referable* target = field.handles[i].target();
      // An empty handle leads nowhere; RequiredCheck deals with those.
      if (!target) continue;
      const GameObject* object = objectOf(target);
      if (within(object, tree_)) continue;
      const std::string name =
          field.handles.isList() ? fmt::format("{}[{}]", field.name, i) : std::string(field.name);
      found_.push_back(fmt::format("{} on '{}': '{}' points at '{}', outside '{}'",
                                   typeName(typeid(*component_)), component_->gameObject().name, name,
                                   object ? object->name : "?", tree_.name));
    }
  }

  const GameObject& tree_;
  std::vector<std::string>& found_;
  const Component* component_ = nullptr;
};

// Parents report before their children, and inactive objects are searched too.
void lookBelow(const GameObject& object, OutsideParts& outside) {
  for (const auto& component : object.components()) outside.look(*component);
  for (const GameObject* child : object.children()) lookBelow(*child, outside);
}

}  // namespace

void requireHandles(const Component& component, SetupCheck& check) {
  RequiredCheck required(check);
  component.handles(required);
}

void remapHandles(Component& copy, const CloneMap& map) {
  Remap remap(map);
  copy.handles(remap);
}

std::vector<std::string> partsOutside(const GameObject& tree) {
  std::vector<std::string> found;
  OutsideParts outside(tree, found);
  lookBelow(tree, outside);
  return found;
}

}  // namespace sky
