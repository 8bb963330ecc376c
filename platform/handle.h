#pragma once
// Handles: references to objects and components that read as empty once their
// target is destroyed. Each referable thing owns a slot in one table; the slot's
// generation changes when the thing goes, so an old handle can never reach a
// newcomer that reuses the slot.

#include <cstdint>
#include <vector>

#include "platform/assert.h"

namespace sky {

class Referable;

namespace detail {

class HandleTable {
 public:
  static HandleTable& get();
  uint32_t acquire(Referable* target);
  void release(uint32_t index);
  Referable* resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.target : nullptr;
  }
  uint32_t generation(uint32_t index) const { return slots_[index].generation; }

 private:
  HandleTable();
  struct Slot {
    Referable* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace detail

// Base of everything a handle can point at. Copies get a slot of their own.
class Referable {
 public:
  Referable() : slot_(detail::HandleTable::get().acquire(this)) {}
  Referable(const Referable&) : Referable() {}
  Referable& operator=(const Referable&) { return *this; }
  virtual ~Referable() { detail::HandleTable::get().release(slot_); }

 private:
  template <class T>
  friend class Handle;
  uint32_t slot_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) {  // NOLINT: implicit by design, handles stand in for pointers
    if (target) {
      const Referable* r = target;
      index_ = r->slot_;
      generation_ = detail::HandleTable::get().generation(index_);
    }
  }
  Handle(T& target) : Handle(&target) {}  // NOLINT
  template <class U>
  requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.get()) {}  // NOLINT

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(detail::HandleTable::get().resolve(index_, generation_));
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    SKY_ASSERT(t, "dereferenced an empty handle");
    return t;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sky
