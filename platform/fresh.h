#pragma once
// The copy rule for components. A copy of a template object (an enemy, a rocket,
// a shell) takes the template's settings and starts its run-time state afresh.
// Keep settings as plain members (or one Settings struct) and everything the
// component learns while it runs in one `Fresh<State>` member: the implicit
// copy constructor then does the right thing and no hand-written copy is needed.
//
//   struct State { bool grounded = false; Handle<Rigidbody> body; };
//   sky::Fresh<State> state_;   // state_->grounded
//
// Moving keeps the state (a component is moved only while it is being built).

#include <type_traits>
#include <utility>

namespace sky {

template <class T>
class Fresh {
 public:
  Fresh() = default;
  explicit Fresh(T value) : value_(std::move(value)) {}
  Fresh(const Fresh&) : value_() {}
  Fresh& operator=(const Fresh&) {
    value_ = T();
    return *this;
  }
  Fresh(Fresh&&) noexcept(std::is_nothrow_move_constructible_v<T>) = default;
  Fresh& operator=(Fresh&&) noexcept(std::is_nothrow_move_assignable_v<T>) = default;

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace sky
