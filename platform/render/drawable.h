#pragma once
// The base of every component the renderer draws (meshes, cameras, lights,
// particles, trails). While it is active it sits in one of the renderer's
// lists; it leaves on becoming inactive and when it is destroyed. When the
// renderer goes first it empties its lists, so a drawable never reaches a
// renderer that is gone. A copy starts unlisted.

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"

namespace sky {

class DrawableList;
class Renderer;

class Drawable : public Component {
 public:
  ~Drawable() override;

 protected:
  Drawable() = default;
  Drawable(const Drawable&) = default;
  Drawable& operator=(const Drawable&) = delete;

  // Joins the engine's renderer, if there is one; overrides call these first.
  void onEnable() override;
  void onDisable() override;
  // Adds this to the renderer's list of its kind: `renderer.add(*this)`.
  virtual void listWith(Renderer& renderer) = 0;

 private:
  friend class DrawableList;
  struct Registration {
    DrawableList* list = nullptr;
    size_t slot = 0;
  };
  Fresh<Registration> registration_;
};

// A renderer's list of one kind of drawable. Unordered: each member knows its
// slot, so leaving costs no search.
class DrawableList {
 public:
  DrawableList() = default;
  DrawableList(const DrawableList&) = delete;
  DrawableList& operator=(const DrawableList&) = delete;
  virtual ~DrawableList() = default;

  // Takes `d` off the list; nothing when it is not on it.
  virtual void remove(Drawable& d) = 0;

 protected:
  static DrawableList* listOf(const Drawable& d) { return d.registration_->list; }
  static size_t slotOf(const Drawable& d) { return d.registration_->slot; }
  static void place(Drawable& d, DrawableList* list, size_t slot) { *d.registration_ = {list, slot}; }
};

// Each member is kept twice, as its own type for the renderer and as a Drawable
// for the list's bookkeeping, so that only add() needs T to be complete: the
// renderer's header names its kinds without including them.
template <class T>
class RenderList final : public DrawableList {
 public:
  void add(T& item) {
    if (DrawableList* other = listOf(item)) other->remove(item);
    place(item, this, items_.size());
    items_.push_back(&item);
    members_.push_back(&item);
  }
  void remove(Drawable& d) override {
    const size_t i = slotOf(d);
    if (listOf(d) != this || i >= members_.size() || members_[i] != &d) return;
    items_[i] = items_.back();
    members_[i] = members_.back();
    place(*members_[i], this, i);
    items_.pop_back();
    members_.pop_back();
    place(d, nullptr, 0);
  }
  // Takes every member off (the renderer is going).
  void releaseAll() {
    for (Drawable* member : members_) place(*member, nullptr, 0);
    items_.clear();
    members_.clear();
  }
  size_t size() const { return items_.size(); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<Drawable*> members_;
};

}  // namespace sky
