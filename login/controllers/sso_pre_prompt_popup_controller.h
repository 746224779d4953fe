// SsoPrePromptPopupController: offers to sign in with the account of the single-sign-on token
// another game of the maker stored on the device. The view names that account (the facade's
// single-sign-on identifier, shown as plain text). Either button stores "SsoLoginCheckKey", so
// the offer is made at most once, runs its callback and closes the offer.
//
// Made by the controller factory (LoginControllerFactory) for the login controller, which opens it
// as its sub-controller.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/controllers/controller.h"
#include "core/storage/preferences_base.h"
#include "login/controllers/login_views.h"

namespace kavrik::login {

class SsoPrePromptPopupController final : public app::controllers::Controller,
                                          public ISsoPrePromptPopupController {
 public:
  SsoPrePromptPopupController(app::controllers::IControllerListener* listener,
                              app::controllers::Action onSsoLogin, app::controllers::Action onPopupClosed,
                              std::optional<std::string> identifier,
                              std::shared_ptr<core::PreferencesBase> preferences);

  void OnLoginWithSsoPressed() override;
  void OnClosePressed() override;
  bool IsAutoClear() const override { return true; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { ssoPrePromptPopupView_ = nullptr; }

 private:
  void Answer(const app::controllers::Action& callback);

  ISsoPrePromptPopupView* ssoPrePromptPopupView_ = nullptr;
  app::controllers::Action onSsoLogin_;
  app::controllers::Action onPopupClosed_;
  std::optional<std::string> identifier_;
  std::shared_ptr<core::PreferencesBase> preferences_;
};

}  // namespace kavrik::login
