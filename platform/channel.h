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
// The handler list is immutable: add and remove build a new list and swap it in
// with a compare-and-swap loop, so registration is safe from any thread. A raise
// walks the list it loaded, in registration order, so handlers added or removed
// during a raise take effect from the next raise. A handler is identified by its
// subscriber and member; adding the same pair twice keeps one entry.
//
// Raising happens on one thread at a time (the game's main thread). Lists that a
// swap replaced are freed only when no raise and no swap can still be reading
// them: at the start of the outermost raise on the raising thread, or when the
// engine collects them at the end of a frame.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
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
  // Frees replaced handler lists of every channel; call where no raise is running.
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
    delete list_.load();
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

  bool hasHandlers() const { return list_.load(std::memory_order_acquire) != nullptr; }
  std::size_t handlerCount() const override {
    const List* l = list_.load(std::memory_order_acquire);
    return l ? l->size() : 0;
  }

  // Calls every handler in registration order; nothing happens without a handler.
  void raise(Args... args) const {
    RaiseScope scope(const_cast<Channel&>(*this));
    const List* list = list_.load(std::memory_order_acquire);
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

  void edit(const Handler& handler, bool adding) {
    writers_.fetch_add(1);
    const List* current = list_.load();
    for (;;) {
      const List* next = edited(current, handler, adding);
      if (next == current) break;  // nothing to change
      if (list_.compare_exchange_weak(current, next)) {
        retire(current);
        break;
      }
      delete next;
    }
    writers_.fetch_sub(1);
  }

  // The list after the change; `current` itself when the change is a no-op.
  static const List* edited(const List* current, const Handler& handler, bool adding) {
    bool present = false;
    if (current) {
      for (const Handler& h : *current) present = present || h == handler;
    }
    if (present == adding) return current;
    if (adding) {
      auto* next = current ? new List(*current) : new List;
      next->push_back(handler);
      return next;
    }
    if (current->size() == 1) return nullptr;
    auto* next = new List;
    next->reserve(current->size() - 1);
    for (const Handler& h : *current)
      if (!(h == handler)) next->push_back(h);
    return next;
  }

  void retire(const List* old) {
    if (!old) return;
    std::lock_guard lock(retiredMutex_);
    retired_.push_back(old);
    hasRetired_.store(true, std::memory_order_relaxed);
    anyRetired_.store(true, std::memory_order_relaxed);
  }

  void collect() override {
    std::lock_guard lock(retiredMutex_);
    // A swap in progress may still be reading a list it loaded before the last swap.
    if (writers_.load() != 0) {
      anyRetired_.store(true, std::memory_order_relaxed);
      return;
    }
    for (const List* l : retired_) delete l;
    retired_.clear();
    hasRetired_.store(false, std::memory_order_relaxed);
  }

  std::atomic<const List*> list_{nullptr};
  std::atomic<int> writers_{0};
  std::mutex retiredMutex_;
  std::vector<const List*> retired_;
  std::atomic<bool> hasRetired_{false};
};

}  // namespace sky
