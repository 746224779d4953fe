/*
 * Holds the shared controller until ResetForTests drops it, after which the next Instance call
 * makes a fresh one with no view, and LoadView borrows the view until it is unloaded.
 */
#include "app/reporting/debug_logger_controller.h"

namespace kavrik::app::reporting {

std::shared_ptr<DebugLoggerController> DebugLoggerController::Instance() {
  if (instance_ == nullptr) instance_ = Controller::Make<DebugLoggerController>(nullptr);
  return instance_;
}

void DebugLoggerController::ResetForTests() { instance_.reset(); }

void DebugLoggerController::LoadView() {
  RequestView<IDebugLoggerUiView>(views::UiViewOperation::CreateDebugLoggerUiView,
                                  [this](IDebugLoggerUiView& view) { debugLoggerUiView_ = &view; });
}

}  // namespace kavrik::app::reporting
