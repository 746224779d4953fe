/*
 * Relays each producer call to the matching event's handlers; Update also walks a separate vector
 * of per-frame handlers, which AddUpdateHandler and RemoveUpdateHandler edit without a lock.
 */
#include "core/threading/application_lifecycle.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/logging/log.h"

namespace kavrik::core::threading {

namespace {
logging::LoggerBase* LifecycleLog() { return &Log<ApplicationLifecycle>::Instance(); }
}  // namespace

void ApplicationLifecycle::Start() { EventsUtil::SafeInvoke(started_, LifecycleLog()); }

void ApplicationLifecycle::Update(float deltaTimeSeconds) {
  if (updated_.HasHandlers()) EventsUtil::SafeInvoke(updated_, LifecycleLog(), deltaTimeSeconds);
  for (std::size_t i = 0; i < updateDelegates_.size(); ++i) {
    // The copied pointer keeps the handler alive even if its own call removes it from the list.
    // Indexing and rereading the size stay valid when an added handler makes the vector
    // reallocate.
    const std::shared_ptr<const UpdateHandler> handler = updateDelegates_[i];
    if (!handler || !handler->call) continue;
    try {
      handler->call(deltaTimeSeconds);
    } catch (...) {
      Log<ApplicationLifecycle>::Error(std::current_exception(),
                                       "Encountered exception in event handler: {0}.", handler->method);
    }
  }
}

void ApplicationLifecycle::Pause(bool paused) { EventsUtil::SafeInvoke(paused_, LifecycleLog(), paused); }

void ApplicationLifecycle::Stop() { EventsUtil::SafeInvoke(stopped_, LifecycleLog()); }

void ApplicationLifecycle::AddUpdateHandler(std::shared_ptr<const UpdateHandler> handler) {
  updateDelegates_.push_back(std::move(handler));
}

void ApplicationLifecycle::RemoveUpdateHandler(const std::shared_ptr<const UpdateHandler>& handler) {
  // Matches by pointer, so an equal-looking handler in another object is not found, and an unknown
  // one is ignored.
  const auto it = std::find(updateDelegates_.begin(), updateDelegates_.end(), handler);
  if (it != updateDelegates_.end()) updateDelegates_.erase(it);
}

}  // namespace kavrik::core::threading
