/*
 * Holds the process-wide assert callback and decides whether a failed check is handed to it or
 * thrown.
 */
#include "core/result/assert.h"

#include <mutex>

namespace kavrik::core {

namespace {
struct CallbackState {
  std::mutex lock;
  std::function<void(const AssertionException&)> callback;
};
CallbackState& State() {
  static CallbackState state;
  return state;
}
}  // namespace

void Assert::EnableAssertCallback(std::function<void(const AssertionException&)> callback) {
  std::lock_guard lock(State().lock);
  State().callback = std::move(callback);
}

void Assert::DisableAssertCallback() {
  std::lock_guard lock(State().lock);
  State().callback = nullptr;
}

void Assert::Raise(std::string text) {
  {
    std::lock_guard lock(State().lock);
    if (State().callback) {
      // Runs with the non-recursive lock held, so the callback must not fail another assertion or
      // install or clear the callback itself.
      State().callback(AssertionException(text));
      return;
    }
  }
  throw AssertionException(std::move(text));
}

}  // namespace kavrik::core
