#pragma once
// Where a drawing component is listed with the renderer while it is active.
// The renderer clears it when it goes first, so a component never reaches a
// renderer that is gone.

#include <cstddef>
#include <vector>

namespace sky {

class Renderer;

struct RenderRegistration {
  Renderer* renderer = nullptr;
  size_t slot = 0;
};

// An unordered list of components that each remember their slot, so leaving
// costs no search.
template <class T>
class RenderList {
 public:
  void add(T& item, Renderer& owner) {
    item.registration_ = {&owner, items_.size()};
    items_.push_back(&item);
  }
  void remove(T& item) {
    const size_t i = item.registration_.slot;
    if (i >= items_.size() || items_[i] != &item) return;
    items_[i] = items_.back();
    items_[i]->registration_.slot = i;
    items_.pop_back();
    item.registration_ = {};
  }
  void releaseAll() {
    for (T* item : items_) item->registration_ = {};
    items_.clear();
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace sky
