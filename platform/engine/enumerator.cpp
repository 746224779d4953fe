/*
 * Resumes a coroutine frame step by step, passes the body's exception to the caller of MoveNext,
 * and destroys the frame exactly once, since a move leaves the source handle null.
 */
#include "platform/engine/enumerator.h"

namespace kavrik::platform {

namespace {
const std::any kNothing;
}  // namespace

Enumerator::Enumerator(Enumerator&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), name_(std::move(other.name_)) {}

Enumerator& Enumerator::operator=(Enumerator&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
    name_ = std::move(other.name_);
  }
  return *this;
}

Enumerator::~Enumerator() {
  if (handle_) handle_.destroy();
}

bool Enumerator::MoveNext() {
  if (IsFinished()) return false;
  promise_type& promise = handle_.promise();
  handle_.resume();
  if (promise.error != nullptr) {
    promise.current.reset();
    // The error is taken out of the promise before it is thrown; the body is then at its final
    // suspend, so the next MoveNext returns false instead of throwing again.
    std::rethrow_exception(std::exchange(promise.error, nullptr));
  }
  if (handle_.done()) {
    promise.current.reset();
    return false;
  }
  return true;
}

const std::any& Enumerator::Current() const { return handle_ ? handle_.promise().current : kNothing; }

bool Enumerator::IsFinished() const { return !handle_ || handle_.done(); }

}  // namespace kavrik::platform
