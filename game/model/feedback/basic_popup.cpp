#include "game/model/feedback/basic_popup.h"

#include "app/controllers/popups/basic_popup_controller.h"

namespace kavrik::game::model {

namespace {

using app::controllers::BasicPopupController;
using app::controllers::Controller;

class ShellBasicPopup final : public IBasicPopupController {
 public:
  explicit ShellBasicPopup(app::controllers::IControllerListener* listener)
      : popup_(Controller::Make<BasicPopupController>(listener)) {}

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

BasicPopupFactory ShellBasicPopups(app::controllers::IControllerListener* listener) {
  return [listener]() -> std::shared_ptr<IBasicPopupController> {
    return std::make_shared<ShellBasicPopup>(listener);
  };
}

}  // namespace kavrik::game::model
