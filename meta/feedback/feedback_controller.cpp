/*
 * Runs the feedback form: each edit is stored and both fields are checked again to switch the send
 * button. Sending packs the form and the values given at opening into a command, starts it and
 * closes the form without waiting for the result. Tracking is skipped when there is no event
 * tracker.
 */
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
  // Stored before the base Open, so that whatever it sets off already finds these values.
  isAnonymous_ = isAnonymous;
  directoryPage_ = directoryPage;
  screenshot_ = std::move(screenshot);
  Controller::Open(std::move(onOpened));
  if (const auto& tracker = ControllerServices::Instance().eventTracker)
    tracker->TriggerViewEvent(app::controllers::DirectoryPage::FeedBack, directoryPage_, true);
}

void FeedbackController::LoadView() {
  RequestView<IFeedbackUiView>(app::views::UiViewOperation::CreateFeedbackUiView,
                               [this](IFeedbackUiView& view) { feedbackUiView_ = &view; });
}

void FeedbackController::OnViewLoaded() {
  // Sending stays disabled until an edit makes CheckButtonState find both fields valid.
  if (feedbackUiView_ != nullptr) feedbackUiView_->SetButtonEnabled(false);
}

// At least four UTF-16 units are needed; a character outside the basic plane, such as most emoji,
// counts as two.
bool FeedbackController::IsFieldValid() const { return core::Utf16Length(feedbackField_) > 3; }

bool FeedbackController::EmailValid() const { return app::MailValidator::EmailValid(emailValue_); }

void FeedbackController::OnEmailFieldChanged(const std::string& email) {
  emailValue_ = email;
  CheckButtonState();
}

void FeedbackController::OnFeedbackFieldChanged(const std::string& feedback) {
  feedbackField_ = feedback;
  CheckButtonState();
}

void FeedbackController::CheckButtonState() {
  if (feedbackUiView_ == nullptr) return;
  const bool emailValid = EmailValid();
  feedbackUiView_->SetWarningTextEnabled(emailValid);
  feedbackUiView_->SetButtonEnabled(emailValid && IsFieldValid());
}

void FeedbackController::OnSendButtonPressed() {
  // The button is disabled for such input; a press that still arrives sends nothing.
  if (!EmailValid() || !IsFieldValid()) {
    Log::Warn("[FeedbackController]::OnSendButtonPressed: the form is not complete");
    return;
  }
  // The controller keeps the command, so a shared pointer in the command's callback would make a
  // cycle that frees neither.
  const std::weak_ptr<FeedbackController> weak = core::SharedSelf(*this);
  auto command = std::make_shared<game::model::FeedbackCommand>(
      [weak] {
        if (const auto self = weak.lock()) self->Close();
      },
      emailValue_, feedbackField_, screenshot_, isAnonymous_, game::model::ShellBasicPopups());
  // Copied so that the completion handler doesn't need the controller, which may be gone by then.
  const app::controllers::DirectoryPage page = directoryPage_;
  const bool anonymous = isAnonymous_;
  command->OnCompleted().Subscribe([page, anonymous] {
    if (const auto& tracker = ControllerServices::Instance().eventTracker)
      tracker->TriggerFeedbackEvent(page, anonymous);
  });
  // Kept in a member so the controller's reference outlasts this call; the subscription above
  // comes before Execute so that an immediate completion is not missed.
  feedbackCommand_ = command;
  command->Execute();
  Close();
}

}  // namespace kavrik::meta
