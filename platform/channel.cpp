/*
 * Keeps a mutex-guarded list of live channels, which constructors join and destructors leave;
 * collection walks a copy, so the registry lock is not held meanwhile.
 */
#include "platform/channel.h"

#include <algorithm>

namespace sky {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<ChannelBase*> channels;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives every static channel
  return *r;
}

}  // namespace

std::atomic<bool> ChannelBase::anyRetired_{false};

ChannelBase::ChannelBase(std::string_view name) : name_(name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.channels.push_back(this);
}

ChannelBase::~ChannelBase() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase(r.channels, this);
}

std::vector<ChannelBase*> ChannelBase::all() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return r.channels;
}

void ChannelBase::collectAll() {
  // The flag is cleared before the walk, so a snapshot retired meanwhile sets it again. During a
  // raise it is left untouched.
  if (raiseDepth_ != 0 || !anyRetired_.exchange(false)) return;
  for (ChannelBase* c : all()) c->collect();
}

}  // namespace sky
