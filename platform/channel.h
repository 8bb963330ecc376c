#pragma once
// Event channels: static multicast events declared on their publisher class.
//
//   class LevelHandler : public sky::Component {
//    public:
//     using LevelType = sky::Channel<int>;
//     static inline LevelType SetLevelType{"LevelHandler.SetLevelType"};
//   };
//   LevelHandler::SetLevelType.add<&GamePlayManager::onLevelType>(this);
//
// A handler is identified by its subscriber and member; adding the same pair
// twice keeps one entry. Handlers are called in registration order (a handler
// removed and added again goes to the end).
//
// Add and remove may be called from any thread. They edit the channel's own
// list under a lock, in constant time, and mark it changed. A raise walks an
// immutable snapshot of that list; the first raise after a change takes a new
// snapshot (one copy, however many edits came before it), so handlers added or
// removed during a raise take effect from the next raise, and a raise that
// begins after a removal returned never calls the removed handler. Raises may
// nest (a handler may raise its own channel).
//
// Raising happens on one thread at a time (the game's main thread). Snapshots
// that a newer one replaced are freed when no raise can still be walking them:
// at the start of the outermost raise on the raising thread, or when the engine
// collects them at the end of a frame.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

class ChannelBase {
 public:
  explicit ChannelBase(std::string_view name);
  virtual ~ChannelBase();
  ChannelBase(const ChannelBase&) = delete;
  ChannelBase& operator=(const ChannelBase&) = delete;

  const std::string& name() const { return name_; }
  virtual std::size_t handlerCount() const = 0;

  // Every channel of the program, for leak checks and diagnostics.
  static std::vector<ChannelBase*> all();
  // Frees replaced snapshots of every channel; call where no raise is running.
  static void collectAll();

 protected:
  virtual void collect() = 0;
  static inline constinit thread_local int raiseDepth_ = 0;
  static std::atomic<bool> anyRetired_;

 private:
  std::string name_;
};

template <class... Args>
class Channel final : public ChannelBase {
 public:
  using ChannelBase::ChannelBase;
  ~Channel() override {
    delete snapshot_.load();
    for (const List* l : retired_) delete l;
  }

  // Adds `Member` of `subscriber` at the end of the list (no-op if already there).
  template <auto Member, class C>
  void add(C* subscriber) {
    edit(Handler{subscriber, &callMember<Member, C>}, true);
  }
  template <auto Member, class C>
  void remove(C* subscriber) {
    edit(Handler{subscriber, &callMember<Member, C>}, false);
  }
  // Free functions (no subscriber object).
  template <auto Function>
  void add() {
    edit(Handler{nullptr, &callFree<Function>}, true);
  }
  template <auto Function>
  void remove() {
    edit(Handler{nullptr, &callFree<Function>}, false);
  }

  bool hasHandlers() const { return count_.load(std::memory_order_acquire) != 0; }
  std::size_t handlerCount() const override { return count_.load(std::memory_order_acquire); }

  // Calls every handler in registration order; nothing happens without a handler.
  void raise(Args... args) const {
    RaiseScope scope(const_cast<Channel&>(*this));
    if (changed_.load(std::memory_order_acquire)) const_cast<Channel&>(*this).takeSnapshot();
    const List* list = snapshot_.load(std::memory_order_acquire);
    if (!list) return;
    for (const Handler& h : *list) h.call(h.target, args...);
  }

 private:
  using Call = void (*)(void*, Args...);
  struct Handler {
    void* target;
    Call call;
    bool operator==(const Handler&) const = default;
  };
  struct HandlerHash {
    std::size_t operator()(const Handler& h) const {
      const auto t = reinterpret_cast<std::uintptr_t>(h.target);
      const auto c = reinterpret_cast<std::uintptr_t>(h.call);
      return std::hash<std::uintptr_t>{}(t ^ (c * 0x9e3779b97f4a7c15ull));
    }
  };
  using List = std::vector<Handler>;

  template <auto Member, class C>
  static void callMember(void* target, Args... args) {
    (static_cast<C*>(target)->*Member)(args...);
  }
  template <auto Function>
  static void callFree(void*, Args... args) {
    Function(args...);
  }

  struct RaiseScope {
    explicit RaiseScope(Channel& c) {
      if (raiseDepth_++ == 0 && c.hasRetired_.load(std::memory_order_relaxed)) c.collect();
    }
    ~RaiseScope() { --raiseDepth_; }
  };

  // The list keeps removed handlers as holes (a null call) until the next
  // snapshot squeezes them out, so an edit never moves the others.
  void edit(const Handler& handler, bool adding) {
    std::lock_guard lock(mutex_);
    auto found = index_.find(handler);
    if ((found != index_.end()) == adding) return;  // nothing to change
    if (adding) {
      index_.emplace(handler, entries_.size());
      entries_.push_back(handler);
    } else {
      entries_[found->second].call = nullptr;
      index_.erase(found);
    }
    count_.store(index_.size(), std::memory_order_release);
    changed_.store(true, std::memory_order_release);
  }

  void takeSnapshot() {
    std::lock_guard lock(mutex_);
    if (!changed_.load(std::memory_order_relaxed)) return;
    changed_.store(false, std::memory_order_relaxed);
    if (index_.size() != entries_.size()) {
      std::erase_if(entries_, [](const Handler& h) { return h.call == nullptr; });
      for (std::size_t i = 0; i < entries_.size(); ++i) index_.find(entries_[i])->second = i;
    }
    const List* next = entries_.empty() ? nullptr : new List(entries_);
    if (const List* old = snapshot_.exchange(next, std::memory_order_acq_rel)) {
      retired_.push_back(old);
      hasRetired_.store(true, std::memory_order_relaxed);
      anyRetired_.store(true, std::memory_order_relaxed);
    }
  }

  void collect() override {
    std::lock_guard lock(mutex_);
    for (const List* l : retired_) delete l;
    retired_.clear();
    hasRetired_.store(false, std::memory_order_relaxed);
  }

  std::mutex mutex_;  // guards entries_, index_ and retired_
  List entries_;
  std::unordered_map<Handler, std::size_t, HandlerHash> index_;  // live handlers: their place in entries_
  std::vector<const List*> retired_;
  std::atomic<const List*> snapshot_{nullptr};
  std::atomic<std::size_t> count_{0};
  std::atomic<bool> changed_{false};
  std::atomic<bool> hasRetired_{false};
};

}  // namespace sky
