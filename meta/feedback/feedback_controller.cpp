#include "meta/feedback/feedback_controller.h"

#include <utility>

#include "app/controllers/controller_services.h"
#include "app/util/mail_validator.h"
#include "core/logging/log.h"
#include "core/text/utf16.h"
#include "core/util/weak_self.h"
#include "game/model/feedback/basic_popup.h"

namespace kavrik::meta {

namespace {
using app::controllers::ControllerServices;
using Log = core::Log<FeedbackController>;
}  // namespace

void FeedbackController::Open(bool isAnonymous, app::controllers::DirectoryPage directoryPage,
                              std::vector<std::uint8_t> screenshot, app::controllers::Action onOpened) {
  _isAnonymous = isAnonymous;
  _directoryPage = directoryPage;
  _screenshot = std::move(screenshot);
  Controller::Open(std::move(onOpened));
  if (const auto& tracker = ControllerServices::Instance().eventTracker)
    tracker->TriggerViewEvent(app::controllers::DirectoryPage::FeedBack, _directoryPage, true);
}

void FeedbackController::LoadView() {
  RequestView<IFeedbackUiView>(app::views::UiViewOperation::CreateFeedbackUiView,
                               [this](IFeedbackUiView& view) { _feedbackUiView = &view; });
}

void FeedbackController::OnViewLoaded() {
  if (_feedbackUiView != nullptr) _feedbackUiView->SetButtonEnabled(false);
}

bool FeedbackController::IsFieldValid() const { return core::Utf16Length(_feedbackField) > 3; }

bool FeedbackController::EmailValid() const { return app::MailValidator::EmailValid(_emailValue); }

void FeedbackController::OnEmailFieldChanged(const std::string& email) {
  _emailValue = email;
  CheckButtonState();
}

void FeedbackController::OnFeedbackFieldChanged(const std::string& feedback) {
  _feedbackField = feedback;
  CheckButtonState();
}

void FeedbackController::CheckButtonState() {
  if (_feedbackUiView == nullptr) return;
  const bool emailValid = EmailValid();
  _feedbackUiView->SetWarningTextEnabled(emailValid);
  _feedbackUiView->SetButtonEnabled(emailValid && IsFieldValid());
}

void FeedbackController::OnSendButtonPressed() {
  // The button is disabled for such input; a press that still arrives sends nothing.
  if (!EmailValid() || !IsFieldValid()) {
    Log::Warn("[FeedbackController]::OnSendButtonPressed: the form is not complete");
    return;
  }
  const std::weak_ptr<FeedbackController> weak = core::SharedSelf(*this);
  auto command = std::make_shared<game::model::FeedbackCommand>(
      [weak] {
        if (const auto self = weak.lock()) self->Close();
      },
      _emailValue, _feedbackField, _screenshot, _isAnonymous, game::model::ShellBasicPopups());
  const app::controllers::DirectoryPage page = _directoryPage;
  const bool anonymous = _isAnonymous;
  command->OnCompleted().Subscribe([page, anonymous] {
    if (const auto& tracker = ControllerServices::Instance().eventTracker)
      tracker->TriggerFeedbackEvent(page, anonymous);
  });
  feedbackCommand_ = command;
  command->Execute();
  Close();
}

}  // namespace kavrik::meta
