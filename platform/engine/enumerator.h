// Enumerator: a resumable sequence of steps written as a C++20 coroutine, the stand-in for the
// platform's enumerator protocol. A function returning Enumerator and using co_yield is one:
//
//   Enumerator Blink(Lamp& lamp) {
//     for (;;) { lamp.Toggle(); co_yield WaitForSeconds{0.5}; }
//   }
//
// MoveNext() runs the body up to its next co_yield (true) or to its end (false; also for an empty
// Enumerator); Current() is the value of the last co_yield as a std::any. An exception thrown by
// the body leaves MoveNext() and the Enumerator ends. It needs no engine: the engine's routine
// runner (Component::StartCoroutine) and other runners drive it the same way.
//
// What co_yield stores in Current():
//   nullptr                              an empty std::any
//   an Enumerator (moved in)             std::shared_ptr<Enumerator>
//   a CustomYieldInstruction value       std::shared_ptr<CustomYieldInstruction>
//   a shared_ptr to one                  std::shared_ptr<CustomYieldInstruction>
//   anything else (must be copyable)     the value itself
//
// A coroutine lambda must not capture: the lambda object is usually gone before the body runs.
// Pass what it needs as parameters instead (parameters are copied into the coroutine frame).
//
// Move-only; owns its coroutine frame. Not thread-safe: one thread drives it at a time.
#pragma once

#include <any>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/yield_instruction.h"

namespace kavrik::platform {

class Enumerator {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Enumerator() = default;
  Enumerator(Enumerator&& other) noexcept;
  Enumerator& operator=(Enumerator&& other) noexcept;
  Enumerator(const Enumerator&) = delete;
  Enumerator& operator=(const Enumerator&) = delete;
  ~Enumerator();

  // Advances one step; false once the body has ended. Rethrows the body's exception.
  bool MoveNext();
  // The value of the last step; empty before the first step, after the end and after a throw.
  const std::any& Current() const;
  // True when there is no body or the body has ended.
  bool IsFinished() const;

  // A readable name for logs and error traces (empty unless set).
  const std::string& Name() const { return name_; }
  // Names a fresh Enumerator: `co_yield Child().Named("Child");`.
  Enumerator Named(std::string name) && {
    name_ = std::move(name);
    return std::move(*this);
  }

  struct promise_type {
    // Declared so that the promise is no aggregate: the compiler would otherwise try to build it
    // from the coroutine's arguments (a member coroutine's object into `current`).
    promise_type() = default;

    std::any current;
    std::exception_ptr error;

    Enumerator get_return_object() { return Enumerator(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept {
      current.reset();
      return {};
    }
    std::suspend_always yield_value(Enumerator&& child) {
      current = std::make_shared<Enumerator>(std::move(child));
      return {};
    }
    template <typename T>
    std::suspend_always yield_value(T&& value) {
      current = Erase(std::forward<T>(value));
      return {};
    }
  };

 private:
  template <typename T>
  struct IsInstructionPointer : std::false_type {};
  template <typename U>
  struct IsInstructionPointer<std::shared_ptr<U>> : std::is_base_of<CustomYieldInstruction, U> {};

  template <typename T>
  static std::any Erase(T&& value) {
    using V = std::remove_cvref_t<T>;
    static_assert(!std::is_same_v<V, Enumerator>, "co_yield std::move(routine) to nest an Enumerator");
    if constexpr (std::is_base_of_v<CustomYieldInstruction, V>) {
      return std::shared_ptr<CustomYieldInstruction>(std::make_shared<V>(std::forward<T>(value)));
    } else if constexpr (IsInstructionPointer<V>::value) {
      return std::shared_ptr<CustomYieldInstruction>(std::forward<T>(value));
    } else {
      static_assert(std::is_copy_constructible_v<V>, "a yielded value must be copyable (yield a shared_ptr)");
      return std::any(std::forward<T>(value));
    }
  }

  explicit Enumerator(Handle handle) : handle_(handle) {}

  Handle handle_;
  std::string name_;
};

}  // namespace kavrik::platform
