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

// The renderer's list of one kind of drawable. Unordered: each member knows
// its slot, so leaving costs no search.
class DrawableList {
 public:
  DrawableList() = default;
  DrawableList(const DrawableList&) = delete;
  DrawableList& operator=(const DrawableList&) = delete;
  virtual ~DrawableList() = default;

  // Takes `d` off the list; nothing when it is not on it.
  void remove(Drawable& d);
  // Takes every member off (the renderer is going).
  void releaseAll();
  size_t size() const { return members_.size(); }

 protected:
  void append(Drawable& d);
  // Mirrors of a removal for the typed list: slot `at` takes the last member.
  virtual void removedAt(size_t at) = 0;
  virtual void clearedAll() = 0;

 private:
  std::vector<Drawable*> members_;
};

template <class T>
class RenderList final : public DrawableList {
 public:
  void add(T& item) {
    append(item);
    items_.push_back(&item);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  void removedAt(size_t at) override {
    items_[at] = items_.back();
    items_.pop_back();
  }
  void clearedAll() override { items_.clear(); }

  std::vector<T*> items_;
};

}  // namespace sky
