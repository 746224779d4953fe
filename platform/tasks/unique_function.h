// UniqueFunction: a move-only, type-erased callable taking no arguments and returning nothing.
// It owns what it captures, so work holding move-only state (a continuation node, a coroutine
// handle) can be queued where std::function would demand a copy.
//
// Not thread-safe: one owner moves it along and calls it.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace kavrik::platform {

class UniqueFunction {
 public:
  UniqueFunction() noexcept = default;

  // Implicit, as for std::function, so that a lambda can be passed where work is expected. The
  // constraint keeps a UniqueFunction itself on the move constructor.
  template <typename F>
  requires(!std::same_as<std::remove_cvref_t<F>, UniqueFunction> && std::invocable<std::decay_t<F>&>)
      UniqueFunction(F&& fn)  // NOLINT(google-explicit-constructor, bugprone-forwarding-reference-overload)
      : impl_(std::make_unique<Impl<std::decay_t<F>>>(std::forward<F>(fn))) {}

  explicit operator bool() const noexcept { return impl_ != nullptr; }

  // Precondition: not empty.
  void operator()() { impl_->Call(); }

 private:
  struct Base {
    virtual ~Base() = default;
    virtual void Call() = 0;
  };

  template <typename F>
  struct Impl final : Base {
    // Made once from the callable and never copied: it lives behind the unique_ptr.
    template <typename G>
    explicit Impl(G&& g) : fn(std::forward<G>(g)) {}  // NOLINT(bugprone-forwarding-reference-overload)
    void Call() override { fn(); }
    F fn;
  };

  std::unique_ptr<Base> impl_;
};

}  // namespace kavrik::platform
