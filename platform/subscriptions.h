#pragma once
// The channel handlers one component has added, so that becoming inactive can
// undo every one of them with a single call:
//
//   void onEnable() override {
//     subscriptions_.add<&Hud::onFly>(GpUiManager::OnFlyPressed, this);
//   }
//   void onDisable() override { subscriptions_.clear(); }

#include <functional>
#include <vector>

#include "platform/fresh.h"

namespace sky {

class Subscriptions {
 public:
  // A copied component starts with none: it subscribes for itself when it is enabled.
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = default;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { clear(); }

  template <auto Member, class Channel, class Subscriber>
  void add(Channel& channel, Subscriber* subscriber) {
    channel.template add<Member>(subscriber);
    removals_->push_back([&channel, subscriber] { channel.template remove<Member>(subscriber); });
  }

  // Removes every handler added here, newest first.
  void clear() {
    while (!removals_->empty()) {
      removals_->back()();
      removals_->pop_back();
    }
  }

  bool empty() const { return removals_->empty(); }

 private:
  Fresh<std::vector<std::function<void()>>> removals_;
};

}  // namespace sky
