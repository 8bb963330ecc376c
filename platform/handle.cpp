#include "platform/handle.h"

namespace sky::detail {

HandleTable::HandleTable() { slots_.reserve(1024); }

HandleTable& HandleTable::get() {
  // Never destroyed: objects that outlive static destruction still release their slot.
  static HandleTable* table = new HandleTable;
  return *table;
}

uint32_t HandleTable::acquire(Referable* target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].target = target;
  return index;
}

void HandleTable::release(uint32_t index) {
  Slot& s = slots_[index];
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;  // 0 marks an empty handle
  free_.push_back(index);
}

}  // namespace sky::detail
