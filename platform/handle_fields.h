#pragma once
// A component's handle fields, declared once in its `handles` member. From that
// one list the engine reports the required fields a scene left empty (when the
// scene is built) and points a copy of a template object at its own parts.
//
//   void handles(sky::HandleFields& fields) const override {
//     fields.required("muzzle", muzzle).optional("sparks", sparks).required("hud", hud, sky::kSceneWide);
//   }
//
// A field is a handle or a list of handles. A required list must hold at least
// one entry, and every entry must be set. A part lies in the template the
// component is copied with (its own object or below it), so a copy points at
// its copy of the part; a scene-wide field (the HUD, a camera, a template
// copied at run time) may point anywhere in the scene, and a copy shares it.
// Every field is remapped either way: a scene-wide field that happens to point
// into the copied tree follows the copy.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"

namespace sky {

class Component;
class CloneMap;
class GameObject;
class SetupCheck;

enum class Reach : uint8_t { Part, SceneWide };
inline constexpr Reach kPart = Reach::Part;
inline constexpr Reach kSceneWide = Reach::SceneWide;

// The handles of one field, a single one or a list, whatever their type.
class HandleSpan {
 public:
  template <class T>
  HandleSpan(const Handle<T>& one)  // NOLINT: stands in for the field
      : data_(&one), size_(1), at_(&entry<T>), list_(false) {}
  template <class T>
  HandleSpan(const std::vector<Handle<T>>& list)  // NOLINT
      : data_(list.data()), size_(list.size()), at_(&entry<T>), list_(true) {}

  size_t size() const { return size_; }
  bool isList() const { return list_; }
  const UntypedHandle& operator[](size_t i) const { return at_(data_, i); }

 private:
  template <class T>
  static const UntypedHandle& entry(const void* data, size_t i) {
    return static_cast<const Handle<T>*>(data)[i];
  }

  const void* data_;
  size_t size_;
  const UntypedHandle& (*at_)(const void*, size_t);
  bool list_;
};

// Hears the fields a component declares; the engine's checks and the copy's
// remap are such listeners.
class HandleFields {
 public:
  struct Field {
    std::string_view name;
    HandleSpan handles;
    bool required;
    Reach reach;
  };

  HandleFields& required(std::string_view name, HandleSpan field, Reach reach = kPart) {
    visit({name, field, true, reach});
    return *this;
  }
  HandleFields& optional(std::string_view name, HandleSpan field, Reach reach = kPart) {
    visit({name, field, false, reach});
    return *this;
  }

 protected:
  HandleFields() = default;
  ~HandleFields() = default;
  virtual void visit(const Field& field) = 0;
};

// Reports every required field of `component` left empty.
void requireHandles(const Component& component, SetupCheck& check);
// Points every handle field of a fresh copy at the copies of the parts it named.
void remapHandles(Component& copy, const CloneMap& map);
// Every handle of a component in `tree` (the object and everything below it)
// that is declared a part yet points outside the tree, as
// "Type on 'object': 'field' points at 'other', outside 'tree'".
std::vector<std::string> partsOutside(const GameObject& tree);

}  // namespace sky
