#pragma once
// Handles: references to objects and components that read as empty once their
// target is destroyed. Each referable thing owns a slot in one table; the slot's
// generation changes when the thing goes, so an old handle can never reach a
// newcomer that reuses the slot.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/assert.h"

namespace sky {

class CloneMap;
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
  friend class UntypedHandle;
  uint32_t slot_;
};

// What every handle is, whatever it points at: the engine walks a component's
// handle fields through this (see HandleFields) without knowing their types.
class UntypedHandle {
 public:
  // The thing pointed at; nullptr once it is gone, or when never set.
  Referable* target() const {
    if (generation_ == 0) return nullptr;
    return detail::HandleTable::get().resolve(index_, generation_);
  }

 protected:
  UntypedHandle() = default;
  explicit UntypedHandle(const Referable* target) { pointAt(target); }

 private:
  friend class CloneMap;  // points a copy's handle at the copy of its target, which has the same type
  void pointAt(const Referable* target) {
    index_ = target ? target->slot_ : 0;
    generation_ = target ? detail::HandleTable::get().generation(index_) : 0;
  }

  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Handle : public UntypedHandle {
 public:
  Handle() = default;
  Handle(T* target) : UntypedHandle(target) {}  // NOLINT: implicit by design, handles stand in for pointers
  Handle(T& target) : Handle(&target) {}        // NOLINT
  template <class U>
  requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.get()) {}  // NOLINT

  T* get() const { return static_cast<T*>(target()); }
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
};

}  // namespace sky
