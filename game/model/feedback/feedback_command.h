// FeedbackCommand: sends the player's feedback (e-mail, message, whether a screenshot exists) to
// the game's REST API as the signed-in user or anonymously, then uploads the support log text to
// the log address of the answer and, when a screenshot was given and the answer has an address
// for it, the screenshot; then tells the player the outcome in a basic popup titled "FEEDBACK".
//
// Outcome: "Feedback Sent!" once the feedback was accepted with a log address (upload failures
// are only logged); otherwise the server's error message, or the localized "feedback_error" when
// it has none, and no upload. The command completes (OnCompleted, exactly once) just before the
// popup opens. Either popup button closes the popup and then runs its action once: onSuccess for
// the success popup, nothing for the failure popup. The e-mail and message travel only as JSON
// body values.
//
// Executed directly by its caller, never through the command queue; Execute runs once. Made with
// std::make_shared: the web exchange holds the command until the popup opens; the caller keeps it
// while its popup is shown (the command holds the popup). Main thread only; needs the
// process-wide WebService and the game log facade.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/weak_self.h"
#include "game/commands/queueable_command.h"
#include "game/model/feedback/basic_popup.h"
#include "net/rest/rest_models.h"
#include "net/rest/web_request.h"

namespace kavrik::game::model {

class FeedbackCommand final : public commands::QueueableCommand {
 public:
  static constexpr const char* kPopupTitle = "FEEDBACK";
  static constexpr const char* kSuccessMessage = "Feedback Sent!";
  static constexpr const char* kErrorTerm = "feedback_error";

  // An empty screenshot counts as none. `popups` makes the outcome popup.
  FeedbackCommand(std::function<void()> onSuccess, std::string userEmail, std::string userMessage,
                  std::vector<std::uint8_t> screenshotBytes, bool isAnonymous, BasicPopupFactory popups);

  void Execute() override;

  // The server's answer once it arrived; nullptr before.
  const std::shared_ptr<net::rest::FeedbackResponse>& Response() const { return feedbackResponse_; }

 private:
  std::shared_ptr<net::rest::WebRequest> MakeRequest() const;
  void OnFeedbackResponse(std::shared_ptr<net::rest::FeedbackResponse> response);
  void UploadLogs(const std::string& address);
  void OnLogsUploaded(bool succeeded);
  void OnScreenshotUploaded(bool succeeded);
  std::string FailureMessage() const;
  void ShowPopup(std::string message, std::function<void()> action);
  std::shared_ptr<FeedbackCommand> Self() { return core::WeakSelf(*this).lock(); }

  std::string userEmail_;
  std::string userMessage_;
  std::vector<std::uint8_t> screenshotBytes_;
  bool isAnonymous_ = false;
  bool screenshotAvailable_ = false;
  std::shared_ptr<net::rest::FeedbackResponse> feedbackResponse_;
  std::function<void()> onSuccess_;
  BasicPopupFactory popups_;
  std::shared_ptr<IBasicPopupController> popup_;
  bool started_ = false;
};

}  // namespace kavrik::game::model
