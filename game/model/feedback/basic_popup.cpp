/*
 * Adapts the shell's popup controller to the small interface that the feedback code drives. The
 * factory function makes and wraps a new popup on each call, and the wrapper forwards every call
 * unchanged.
 */
#include "game/model/feedback/basic_popup.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"

namespace kavrik::game::model {

namespace {

using app::controllers::BasicPopupController;

// Shares ownership of the shell popup. Its methods use the pointer without a test, because the
// factory below wraps only a popup that is not null.
class ShellBasicPopup final : public IBasicPopupController {
 public:
  explicit ShellBasicPopup(std::shared_ptr<BasicPopupController> popup) : popup_(std::move(popup)) {}

  void SetTitle(std::string title) override { popup_->SetTitle(std::move(title)); }
  void SetMessage(std::string message) override { popup_->SetMessage(std::move(message)); }
  void SetOnClosed(Action action) override { popup_->SetOnClosed(std::move(action)); }
  void SetOnActionSelected(Action action) override { popup_->SetOnActionSelected(std::move(action)); }
  void Open() override { popup_->Open(); }
  void Close() override { popup_->Close(); }

 private:
  std::shared_ptr<BasicPopupController> popup_;
};

}  // namespace

BasicPopupFactory ShellBasicPopups() {
  // The lambda captures nothing and looks up the controller factory on each call, so no pointer to
  // it is kept between popups.
  return []() -> std::shared_ptr<IBasicPopupController> {
    auto* factory =
        app::controllers::ControllerFactory::Required("ControllerFactory", "CreateBasicPopupController");
    auto popup = factory != nullptr ? factory->CreateBasicPopupController() : nullptr;
    if (popup == nullptr) return nullptr;
    return std::make_shared<ShellBasicPopup>(std::move(popup));
  };
}

}  // namespace kavrik::game::model
