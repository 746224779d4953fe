// BasicPopupController: the shared message popup (optional title, message, one green
// call-to-action button, close button); DecisionPopupController adds a red second button;
// AdsPopupController is a basic popup in the look of the ads asset.
//
// Every setter is called before Open; the view is filled from them once, when it is created. No
// title hides the title, no button text hides that button, SetCloseDisabled hides the close
// button (the owner then closes the popup itself). The buttons run their actions and never close
// the popup: the caller's action does that. A button without an action does nothing. Opening is
// tracked as a view event named after the title. IsAutoClear: the handler clears it once closed.
//
// Made by the controller factory with the handler as listener. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "app/controllers/controller.h"
#include "app/controllers/popups/popup_views.h"

namespace kavrik::app::controllers {

class BasicPopupController : public Controller, public virtual IBasicPopupController {
 public:
  explicit BasicPopupController(IControllerListener* listener) : Controller(listener) {}

  void SetMessage(std::string message) { popupMessage_ = std::move(message); }
  void SetTitle(std::optional<std::string> title) { popupTitle_ = std::move(title); }
  void SetButtonText(std::optional<std::string> buttonText) { buttonText_ = std::move(buttonText); }
  void SetOnClosed(Action action) { onCloseSelected_ = std::move(action); }
  void SetOnActionSelected(Action action) { onActionSelected_ = std::move(action); }
  void SetWarningColor() { anyWarning_ = true; }
  void SetCloseDisabled() { disableClose_ = true; }

  // The view's buttons.
  void OnCloseRequested() override;
  void OnCallToActionButtonPressed() override;

  bool IsAutoClear() const override { return true; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { basicPopupUiView_ = nullptr; }
  void OnOpened() override;

  // Asks for the view of `operation` and fills it; `fillMore` runs first on the same view.
  template <typename T>
  void RequestPopupView(views::UiViewOperation operation, std::function<void(T&)> fillMore = {}) {
    RequestView<T>(operation, [this, fillMore = std::move(fillMore)](T& view) {
      if (fillMore) fillMore(view);
      Fill(view);
    });
  }

 private:
  void Fill(IBasicPopupUiView& view);
  static void Run(const Action& action) {
    if (action) action();
  }

  IBasicPopupUiView* basicPopupUiView_ = nullptr;
  std::optional<std::string> popupTitle_;
  std::string popupMessage_;
  std::optional<std::string> buttonText_;
  bool anyWarning_ = false;
  bool disableClose_ = false;
  Action onCloseSelected_;
  Action onActionSelected_;
};

class DecisionPopupController : public BasicPopupController, public IDecisionPopupController {
 public:
  using BasicPopupController::BasicPopupController;

  void SetRedButtonText(std::optional<std::string> text) { redButtonText_ = std::move(text); }
  void SetOnRedButtonActionSelected(Action action) { onRedButtonActionSelected_ = std::move(action); }
  void OnCallToActionRedButtonPressed() override {
    if (onRedButtonActionSelected_) onRedButtonActionSelected_();
  }

 protected:
  void LoadView() override;
  void OnViewUnloaded() override;

 private:
  IDecisionPopupUiView* uiView_ = nullptr;
  std::optional<std::string> redButtonText_;
  Action onRedButtonActionSelected_;
};

class AdsPopupController : public BasicPopupController {
 public:
  using BasicPopupController::BasicPopupController;

 protected:
  void LoadView() override {
    RequestPopupView<IBasicPopupUiView>(views::UiViewOperation::CreateAdsPopupUiView);
  }
};

}  // namespace kavrik::app::controllers
