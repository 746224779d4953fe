// UiEvent: the editor-bindable event of the widgets (button clicks and toggles, slider verdicts).
//
// Any number of listeners, called in order of addition. A listener that throws is logged at Error
// and the others still run, so one faulty screen handler never stops the input handling that
// raised the event. Main thread, like the widgets that raise it.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "platform/common/event.h"

namespace kavrik::app {

namespace detail {
void LogUiListenerException(const std::exception_ptr& error);
}  // namespace detail

template <typename... Args>
class UiEvent {
 public:
  platform::SubscriptionToken AddListener(std::function<void(Args...)> listener) {
    return event_.Subscribe(std::move(listener));
  }
  void RemoveAllListeners() { event_.Clear(); }
  std::size_t ListenerCount() const { return event_.HandlerCount(); }
  void Invoke(Args... args) const { event_.SafeRaise(detail::LogUiListenerException, args...); }

 private:
  platform::Event<Args...> event_;
};

}  // namespace kavrik::app
