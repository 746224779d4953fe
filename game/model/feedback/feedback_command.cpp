/*
 * Runs the feedback exchange as a chain of callbacks: request, answer, log upload, optional
 * screenshot upload, outcome popup. Each asynchronous step captures a strong reference to the
 * command, so the chain keeps it alive without the caller. The stored answer is shared by the
 * later steps, which take the upload addresses and the error text from it. Every path, including a
 * request that could not be sent, ends in ShowPopup, where the command completes.
 */
#include "game/model/feedback/feedback_command.h"

#include <utility>

#include "app/localization/localization.h"
#include "app/reporting/logger.h"
#include "game/model/feedback/aws_upload_command.h"
#include "net/rest/rest_requests.h"
#include "net/rest/web_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using net::rest::FeedbackResponse;

namespace {

bool HasText(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

}  // namespace

// The screenshot flag is read from the member, since the parameter has been moved from by then.
// This relies on screenshotBytes_ being declared before screenshotAvailable_: members are
// initialized in declaration order.
FeedbackCommand::FeedbackCommand(std::function<void()> onSuccess, std::string userEmail,
                                 std::string userMessage, std::vector<std::uint8_t> screenshotBytes,
                                 bool isAnonymous, BasicPopupFactory popups)
    : userEmail_(std::move(userEmail)),
      userMessage_(std::move(userMessage)),
      screenshotBytes_(std::move(screenshotBytes)),
      isAnonymous_(isAnonymous),
      screenshotAvailable_(!screenshotBytes_.empty()),
      onSuccess_(std::move(onSuccess)),
      popups_(std::move(popups)) {}

void FeedbackCommand::Execute() {
  if (started_ || IsCompleted()) return;
  started_ = true;
  const auto self = Self();
  auto& webService = net::rest::WebService::Instance();
  if (self == nullptr || webService.Service() == nullptr) {
    Logger::Error("[Feedback] Feedback cannot be sent: {0}",
                  self == nullptr ? "the command is not shared-owned" : "there is no web service");
    // A null answer takes the normal failure path, so the player still gets the localized error
    // popup and the command still completes.
    return OnFeedbackResponse(nullptr);
  }
  Logger::Info(isAnonymous_ ? "[Feedback] Sending anonymous feedback ..."
                            : "[Feedback] Sending user feedback ...");
  webService.SendRequest<FeedbackResponse>(MakeRequest(), [self](std::shared_ptr<FeedbackResponse> response) {
    self->OnFeedbackResponse(std::move(response));
  });
}

// Only the signed-in request tells the server whether a screenshot exists; the anonymous one
// carries just the e-mail and message.
std::shared_ptr<net::rest::WebRequest> FeedbackCommand::MakeRequest() const {
  if (isAnonymous_) {
    auto request = std::make_shared<net::rest::AnonymousFeedbackRequest>();
    request->SetEmail(userEmail_);
    request->SetUserMessage(userMessage_);
    return request;
  }
  auto request = std::make_shared<net::rest::FeedbackRequest>();
  request->SetEmail(userEmail_);
  request->SetUserMessage(userMessage_);
  request->SetScreenshotAvailable(screenshotAvailable_);
  return request;
}

void FeedbackCommand::OnFeedbackResponse(std::shared_ptr<FeedbackResponse> response) {
  // Stored before any branch, because FailureMessage and OnLogsUploaded read the answer from the
  // member.
  feedbackResponse_ = std::move(response);
  // An answer marked as successful but with a missing or empty log address counts as a failure
  // too.
  if (feedbackResponse_ && feedbackResponse_->Success() && HasText(feedbackResponse_->log_upload_url))
    return UploadLogs(*feedbackResponse_->log_upload_url);
  Logger::Error("[Feedback] Feedback Failure!");
  ShowPopup(FailureMessage(), nullptr);
}

void FeedbackCommand::UploadLogs(const std::string& address) {
  Logger::Info("[Feedback] Uploading user logs ...");
  const auto self = Self();
  // No reference to the upload command is kept here: its running attempt holds it, and its
  // completion holds this command.
  std::make_shared<AwsUploadCommand>(address, UploadFileType::Log, Logger::GenerateLogsData(userMessage_),
                                     [self](bool succeeded) { self->OnLogsUploaded(succeeded); })
      ->Execute();
}

void FeedbackCommand::OnLogsUploaded(bool succeeded) {
  Logger::Info("[Feedback] Upload Logs Success: {0}", succeeded);
  // The answer cannot be null here, since the log upload starts only after OnFeedbackResponse has
  // checked it.
  const auto& address = feedbackResponse_->screenshot_upload_url;
  // The result of the log upload does not matter for this choice: without a screenshot or an
  // address for it, the player sees success right away.
  if (!screenshotAvailable_ || !HasText(address)) return ShowPopup(kSuccessMessage, onSuccess_);
  Logger::Info("[Feedback] Uploading screenshot ...");
  const auto self = Self();
  std::make_shared<AwsUploadCommand>(*address, UploadFileType::Image, screenshotBytes_, [self](bool ok) {
    self->OnScreenshotUploaded(ok);
  })->Execute();
}

void FeedbackCommand::OnScreenshotUploaded(bool succeeded) {
  Logger::Info("[Feedback] Upload Screenshot Success: {0}", succeeded);
  ShowPopup(kSuccessMessage, onSuccess_);
}

std::string FeedbackCommand::FailureMessage() const {
  if (feedbackResponse_ && feedbackResponse_->Error()) {
    const auto& message = feedbackResponse_->Error()->Message();
    if (HasText(message)) return *message;
  }
  return app::localization::Localization::Localized(kErrorTerm);
}

void FeedbackCommand::ShowPopup(std::string message, std::function<void()> action) {
  const auto self = Pin();  // a completion handler may drop the caller's reference
  // Completing before the popup is made means the command completes even when no popup can be
  // shown.
  OnCommandCompleted();
  popup_ = popups_ ? popups_() : nullptr;
  if (popup_ == nullptr) {
    Logger::Error("[Feedback] There is no popup to show the outcome: {0}", message);
    return;
  }
  popup_->SetTitle(kPopupTitle);
  popup_->SetMessage(std::move(message));
  // The popup stores the closure below, so a strong pointer in it would make the popup own itself
  // and never be freed.
  const std::weak_ptr<IBasicPopupController> weakPopup = popup_;
  // Both buttons get a copy of the closure, so the action sits behind a shared pointer. Whichever
  // button comes first takes it, and a later press finds it empty: closing and then pressing the
  // action button runs onSuccess once.
  const auto pending = std::make_shared<std::function<void()>>(std::move(action));
  const auto closeThenAct = [weakPopup, pending] {
    if (const auto popup = weakPopup.lock()) popup->Close();
    // Emptied before the call, so a press that arrives while the action runs cannot start it
    // again.
    const auto run = std::exchange(*pending, nullptr);
    if (run) run();
  };
  popup_->SetOnClosed(closeThenAct);
  popup_->SetOnActionSelected(closeThenAct);
  popup_->Open();
}

}  // namespace kavrik::game::model
