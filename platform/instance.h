#pragma once
// The static `instance` of a scene-wide component (router, level handler, HUD,
// sound manager). It is a handle, so a component destroyed with an earlier
// load of its scene reads as empty and the next load's component takes over.

#include "platform/handle.h"

namespace sky {

template <class T>
class Instance {
 public:
  // Keeps the first component of a load: takes `component` only while empty.
  void claim(T& component) {
    if (!handle_) handle_ = &component;
  }
  // Keeps the latest component created.
  void replace(T& component) { handle_ = &component; }

  T* get() const { return handle_.get(); }
  T* operator->() const { return handle_.operator->(); }
  T& operator*() const { return *handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle<T> handle_;
};

}  // namespace sky
