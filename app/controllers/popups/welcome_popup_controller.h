// WelcomePopUpController: a message with a first and an optional second button (no second text:
// no second button). Each button runs its action; the view also hides the popup on the second.
// LevelTopPopUpController: the level-up banner with the new level; it plays the level-up sound
// once when its view is ready, and its view closes itself.
//
// Setters are called before Open; the view is filled once, when it is created. Made by the
// controller factory with the handler as listener. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "app/controllers/controller.h"
#include "app/controllers/popups/popup_views.h"

namespace kavrik::app::controllers {

class WelcomePopUpController : public Controller {
 public:
  explicit WelcomePopUpController(IControllerListener* listener) : Controller(listener) {}

  void SetMessage(std::string message) { popupMessage_ = std::move(message); }
  void SetFirstButtonText(std::optional<std::string> text) { firstButtonText_ = std::move(text); }
  void SetSecondButtonText(std::optional<std::string> text) { secondButtonText_ = std::move(text); }
  void SetOnActionSelected(Action first, Action second) {
    onCompleted_ = std::move(first);
    onSecondActionSelected_ = std::move(second);
  }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { welcomePopUpUiView_ = nullptr; }

 private:
  IWelcomePopUpUiView* welcomePopUpUiView_ = nullptr;
  std::optional<std::string> popupMessage_;
  std::optional<std::string> firstButtonText_;
  std::optional<std::string> secondButtonText_;
  Action onCompleted_;
  Action onSecondActionSelected_;
};

class LevelTopPopUpController : public Controller {
 public:
  explicit LevelTopPopUpController(IControllerListener* listener) : Controller(listener) {}

  void SetMessage(std::string message) { popUpMessage_ = std::move(message); }
  void SetLevel(int level) { level_ = level; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override { levelTopPopUpUiView_ = nullptr; }

 private:
  ILevelTopPopUpUiView* levelTopPopUpUiView_ = nullptr;
  std::string popUpMessage_;
  int level_ = 0;
};

}  // namespace kavrik::app::controllers
