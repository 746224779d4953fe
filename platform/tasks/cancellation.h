// Cooperative cancellation: a CancellationTokenSource signals, its CancellationTokens observe.
//
// Sources and tokens are cheap, copyable handles to one shared state; a token keeps it alive.
// Thread-safe throughout.
//
// - Cancel() marks the source cancelled once and then runs every registered callback, each once,
//   on the cancelling thread, the latest registered first. An exception from a callback does not
//   stop the others; once all have run, Cancel() throws an AggregateException of what they threw.
// - Register(callback) runs the callback at once on the calling thread (exceptions propagate) when
//   the token is already cancelled; otherwise it is kept until Cancel. A token that cannot be
//   cancelled (CancellationToken::None) never runs it.
// - CancellationTokenRegistration::Dispose() removes the callback; if it is running on another
//   thread just then, Dispose waits until it returns (not when called from the callback itself).
//   Letting a registration go without Dispose leaves the callback registered.
// - CancelAfter(delay) cancels on the default timer service's thread after `delay` (later calls
//   move the deadline); errors from callbacks are then reported to the console.
// - CreateLinkedTokenSource(tokens...) gives a source that is cancelled when any of them is.
// - Dispose() releases the source: its pending callbacks are dropped unrun, its CancelAfter timer
//   and its links to other tokens are released, and Cancel / CancelAfter do nothing afterwards. A
//   state that was already cancelled stays cancelled.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kavrik::platform {

namespace detail {
class CancellationState;
}  // namespace detail

class CancellationTokenRegistration {
 public:
  CancellationTokenRegistration() noexcept = default;
  CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id) noexcept;

  void Dispose();

 private:
  std::weak_ptr<detail::CancellationState> state_;
  std::uint64_t id_ = 0;
};

class CancellationToken {
 public:
  // A token that is never cancelled.
  static const CancellationToken None;

  CancellationToken() noexcept = default;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) noexcept;

  bool IsCancellationRequested() const noexcept;
  bool CanBeCanceled() const noexcept { return state_ != nullptr; }

  CancellationTokenRegistration Register(std::function<void()> callback) const;

  // Throws OperationCanceledException when cancellation has been requested.
  void ThrowIfCancellationRequested() const;

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
    return a.state_ == b.state_;
  }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

inline const CancellationToken CancellationToken::None{};

class CancellationTokenSource {
 public:
  CancellationTokenSource();

  void Cancel();
  bool IsCancellationRequested() const noexcept;
  CancellationToken Token() const noexcept { return CancellationToken(state_); }

  void CancelAfter(std::chrono::nanoseconds delay);
  void Dispose();

  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

  template <typename... Tokens>
  requires(sizeof...(Tokens) > 0 &&
           (std::same_as<Tokens, CancellationToken> && ...)) static CancellationTokenSource
      CreateLinkedTokenSource(const Tokens&... tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>{tokens...});
  }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace kavrik::platform
