/*
 * Requests the offer's view, gives it the stored account's name and then waits for one of the two
 * button handlers. Each handler logs the press and passes its own callback to one shared routine,
 * which saves that the offer was answered, runs the callback and closes the popup.
 */
#include "login/controllers/sso_pre_prompt_popup_controller.h"

#include <utility>

#include "core/logging/log.h"
#include "login/controllers/login_screen_services.h"

namespace kavrik::login {

SsoPrePromptPopupController::SsoPrePromptPopupController(app::controllers::IControllerListener* listener,
                                                         app::controllers::Action onSsoLogin,
                                                         app::controllers::Action onPopupClosed,
                                                         std::optional<std::string> identifier,
                                                         std::shared_ptr<core::PreferencesBase> preferences)
    : Controller(listener),
      onSsoLogin_(std::move(onSsoLogin)),
      onPopupClosed_(std::move(onPopupClosed)),
      identifier_(std::move(identifier)),
      preferences_(std::move(preferences)) {}

void SsoPrePromptPopupController::LoadView() {
  RequestView<ISsoPrePromptPopupView>(app::views::UiViewOperation::CreateSsoPrePromptPopupView,
                                      [this](ISsoPrePromptPopupView& view) {
                                        ssoPrePromptPopupView_ = &view;
                                        // With no identifier the view still gets a call, with an
                                        // empty text.
                                        view.SetIdentifier(identifier_.value_or(""));
                                      });
}

void SsoPrePromptPopupController::OnLoginWithSsoPressed() {
  core::Log<SsoPrePromptPopupController>::Info("[SsoPrePromptPopupController]::OnLoginWithSsoPressed");
  Answer(onSsoLogin_);
}

void SsoPrePromptPopupController::OnClosePressed() {
  core::Log<SsoPrePromptPopupController>::Info("[SsoPrePromptPopupController]::OnClosePressed");
  Answer(onPopupClosed_);
}

void SsoPrePromptPopupController::Answer(const app::controllers::Action& callback) {
  // Saved before the callback runs, so the answer is on record whatever the callback does next.
  // Without preferences the buttons still work, but nothing is remembered.
  if (preferences_ != nullptr) {
    preferences_->SetBool(SsoLoginCheckKey, true);
    preferences_->Save();
  }
  // Taken first: the callback may open the next screen, and a second press must do nothing.
  const app::controllers::Action run = callback;
  // `callback` is a reference to one of these two members, so it is empty from here on and only
  // the copy in `run` can still be called.
  onSsoLogin_ = nullptr;
  onPopupClosed_ = nullptr;
  if (run) run();
  Close();
}

}  // namespace kavrik::login
