// DebugLoggerController: opens the debug log view (IDebugLoggerUiView) through the UI view
// factory. The single instance is made on first use of Instance(), with no listener (the
// controllers handler does not track it). TriggerLog is the view's hook for showing a line and
// does nothing in production builds. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "app/controllers/controller.h"
#include "app/views/i_ui_view.h"

namespace kavrik::app::reporting {

class IDebugLoggerUiView : public virtual views::IUiView {};

class DebugLoggerController : public controllers::Controller {
 public:
  explicit DebugLoggerController(controllers::IControllerListener* listener) : Controller(listener) {}

  static std::shared_ptr<DebugLoggerController> Instance();
  static void ResetForTests();

  void TriggerLog(std::string_view /*text*/) {}
  IDebugLoggerUiView* View() const { return debugLoggerUiView_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { debugLoggerUiView_ = nullptr; }

 private:
  inline static std::shared_ptr<DebugLoggerController> instance_;
  IDebugLoggerUiView* debugLoggerUiView_ = nullptr;
};

}  // namespace kavrik::app::reporting
