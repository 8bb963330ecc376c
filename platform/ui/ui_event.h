#pragma once
// A list of listeners a UI element calls (a button's click, a slider's new
// value). A listener is a function, or a component's public method bound with
// add(component, &Type::method): that one is skipped once the component is
// destroyed, and copies of template objects point it at the copy's own part.
// Listeners may add or clear listeners while the event runs; such changes take
// effect once it has finished.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"

namespace sky {

template <class... A>
class UiEvent {
 public:
  void add(std::function<void(A...)> fn) {
    if (!fn) return;
    push({{}, false, [f = std::move(fn)](Component*, A... args) { f(args...); }});
  }

  template <class T, class R>
  requires std::is_base_of_v<Component, T>
  void add(T& target, R (T::*method)(A...)) {
    push({Handle<Component>(&target), true,
          [method](Component* c, A... args) { (static_cast<T*>(c)->*method)(args...); }});
  }

  // A method that takes no arguments, for events that carry some (a slider's
  // value changed and the listener only needs to know that it did).
  template <class T, class R>
  requires(std::is_base_of_v<Component, T> && sizeof...(A) > 0) void add(T& target, R (T::*method)()) {
    push({Handle<Component>(&target), true,
          [method](Component* c, A...) { (static_cast<T*>(c)->*method)(); }});
  }

  void clear() {
    if (running_ > 0) {
      clearAfterRun_ = true;
      added_.clear();
    } else {
      listeners_.clear();
    }
  }
  size_t size() const { return listeners_.size() + added_.size(); }
  bool empty() const { return size() == 0; }

  void invoke(A... args) {
    ++running_;
    for (size_t i = 0; i < listeners_.size() && !clearAfterRun_; ++i) {
      Listener& l = listeners_[i];
      if (!l.bound) {
        l.call(nullptr, args...);
      } else if (Component* c = l.target.get()) {
        l.call(c, args...);
      }
    }
    if (--running_ == 0) {
      if (clearAfterRun_) listeners_.clear();
      clearAfterRun_ = false;
      for (Listener& l : added_) listeners_.push_back(std::move(l));
      added_.clear();
    }
  }

  // Points method bindings at the copies of the components they named.
  void remap(const CloneMap& map) {
    for (Listener& l : listeners_)
      if (l.bound) l.target = map.remap(l.target);
  }

 private:
  struct Listener {
    Handle<Component> target;
    bool bound;
    std::function<void(Component*, A...)> call;
  };
  void push(Listener l) {
    if (running_ > 0)
      added_.push_back(std::move(l));
    else
      listeners_.push_back(std::move(l));
  }

  std::vector<Listener> listeners_;
  std::vector<Listener> added_;
  int running_ = 0;
  bool clearAfterRun_ = false;
};

}  // namespace sky
