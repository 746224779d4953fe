// Event<Args...>: a multicast event whose handlers are added and removed by token and raised
// synchronously, in order of addition, on the raising thread.
//
// Adding and removing are lock-free (copy-on-write of the handler list, published with an atomic
// compare-and-swap), so handlers may be added or removed from any thread, and from inside a
// handler: a raise walks the list that was current when it started.
//
// Raise lets a handler's exception propagate and stops there; SafeRaise catches each one, hands it
// to the given sink and goes on with the next handler. Their While forms also stop before the next
// handler once a predicate says so.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kavrik::platform {

using SubscriptionToken = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : handlers_(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns a token that is never 0 and never reused by this event.
  SubscriptionToken Subscribe(Handler handler) {
    const SubscriptionToken token = nextToken_.fetch_add(1, std::memory_order_relaxed);
    Update([&](List& list) { list.push_back({token, std::move(handler)}); });
    return token;
  }

  // Removes the handler of `token`; false when it is not (or no longer) subscribed.
  bool Unsubscribe(SubscriptionToken token) {
    bool removed = false;
    Update([&](List& list) {
      removed = false;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == token) {
          list.erase(it);
          removed = true;
          break;
        }
      }
    });
    return removed;
  }

  void Clear() { handlers_.store(std::make_shared<const List>()); }

  bool HasHandlers() const { return !handlers_.load()->empty(); }
  std::size_t HandlerCount() const { return handlers_.load()->size(); }

  void Raise(Args... args) const {
    RaiseWhile([] { return true; }, std::forward<Args>(args)...);
  }

  // Calls every handler; an exception from one goes to `onError` and the walk goes on.
  template <typename ErrorSink>
  void SafeRaise(ErrorSink&& onError, Args... args) const {
    SafeRaiseWhile([] { return true; }, std::forward<ErrorSink>(onError), std::forward<Args>(args)...);
  }

  // Raise and SafeRaise that ask `keepGoing` before each handler and stop at the first false: for
  // a raise whose handler may end what the arguments refer to.
  template <typename Predicate>
  void RaiseWhile(Predicate&& keepGoing, Args... args) const {
    const auto snapshot = handlers_.load();
    for (const auto& entry : *snapshot) {
      if (!keepGoing()) return;
      entry.second(args...);
    }
  }
  template <typename Predicate, typename ErrorSink>
  void SafeRaiseWhile(Predicate&& keepGoing, ErrorSink&& onError, Args... args) const {
    const auto snapshot = handlers_.load();
    for (const auto& entry : *snapshot) {
      if (!keepGoing()) return;
      try {
        entry.second(args...);
      } catch (...) {
        onError(std::current_exception());
      }
    }
  }

 private:
  using List = std::vector<std::pair<SubscriptionToken, Handler>>;

  template <typename Mutator>
  void Update(Mutator&& mutate) {
    auto current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      mutate(*next);
      std::shared_ptr<const List> published = std::move(next);
      if (handlers_.compare_exchange_weak(current, published)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> handlers_;
  std::atomic<SubscriptionToken> nextToken_{1};
};

}  // namespace kavrik::platform
