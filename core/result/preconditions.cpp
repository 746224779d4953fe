/*
 * Keeps one process-wide fail callback in an atomic shared pointer.
 */
#include "core/result/preconditions.h"

#include <atomic>
#include <memory>

namespace kavrik::core {

namespace {
using Callback = std::function<void(const std::string&)>;
std::atomic<std::shared_ptr<const Callback>>& CallbackSlot() {
  static std::atomic<std::shared_ptr<const Callback>> slot;
  return slot;
}
}  // namespace

void Preconditions::EnablePreconditionFailCallback(std::function<void(const std::string&)> callback) {
  CallbackSlot().store(std::make_shared<const Callback>(std::move(callback)));
}

void Preconditions::DisablePreconditionFailCallback() { CallbackSlot().store(nullptr); }

void Preconditions::NotifyCallback(const std::string& text) {
  // The loaded copy keeps the function alive during the call, even if another thread replaces or
  // disables it meanwhile.
  const auto callback = CallbackSlot().load();
  // The second test skips an installed but empty function, which would throw when called.
  if (callback && *callback) (*callback)(text);
}

}  // namespace kavrik::core
