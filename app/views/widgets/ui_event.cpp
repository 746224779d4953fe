/*
 * Logs listener exceptions out of line, so ui_event.h needs no logging include.
 */
#include "app/views/widgets/ui_event.h"

#include "core/logging/log.h"

namespace kavrik::app::detail {

void LogUiListenerException(const std::exception_ptr& error) {
  core::Log<UiEvent<>>::Error(error, "[UiEvent]::Invoke: a listener threw");
}

}  // namespace kavrik::app::detail
