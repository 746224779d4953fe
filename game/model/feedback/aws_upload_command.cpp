/*
 * Sends one block of bytes to a server-given address and tries again at once after a failure.
 * Execute checks the address and enters Attempt; the continuation of each started upload calls
 * OnAttemptEnded, which either finishes or goes back to Attempt. Refusal, success and running out
 * of attempts all leave through Finish, which lets the completion run once.
 */
#include "game/model/feedback/aws_upload_command.h"

#include "app/reporting/logger.h"
#include "core/util/weak_self.h"
#include "game/model/feedback/upload_address.h"
#include "net/rest/web_request.h"
#include "net/rest/web_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;

std::string ContentTypeOf(UploadFileType fileType) {
  switch (fileType) {
    case UploadFileType::Image: return "image/jpeg";
    case UploadFileType::Log: return "text/plain; charset=utf-8";
  }
  return "";
}

AwsUploadCommand::AwsUploadCommand(std::string uploadUrl, UploadFileType fileType,
                                   std::vector<std::uint8_t> data, std::function<void(bool)> onComplete)
    : uploadUrl_(std::move(uploadUrl)),
      onComplete_(std::move(onComplete)),
      data_(std::move(data)),
      fileType_(fileType) {}

void AwsUploadCommand::Execute() {
  if (started_) return;
  started_ = true;
  if (!IsWebUploadAddress(uploadUrl_)) {
    Logger::Error("[AwsUploadCommand]::Execute: Refused to upload to a non-web address: {0}",
                  LogSafeAddress(uploadUrl_));
    return Finish(false);
  }
  Attempt();
}

void AwsUploadCommand::Attempt() {
  // The count rises before the test: with RetryCount 3, calls 1, 2 and 3 upload and call 4 only
  // reports failure.
  ++retryCounter_;
  if (retryCounter_ > RetryCount) return Finish(false);
  // The continuation captures this strong reference, which keeps the command alive until the
  // outcome is handled.
  const auto self = core::WeakSelf(*this).lock();
  if (self == nullptr) {
    Logger::Error("[AwsUploadCommand]::Execute: The command is not shared-owned; upload abandoned");
    return Finish(false);
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)StartUpload().ContinueWith([self](const platform::Task<bool>& task) {
    const bool succeeded = task.IsCompletedSuccessfully() && task.Result();
    if (!task.IsCompletedSuccessfully()) task.MarkExceptionObserved();
    self->OnAttemptEnded(succeeded);
  });
}

platform::Task<bool> AwsUploadCommand::StartUpload() const {
  auto& webService = net::rest::WebService::Instance();
  if (webService.Service() == nullptr) return platform::Task<bool>::FromResult(false);
  try {
    // The address and bytes are not moved into the request, because a later attempt needs them
    // again.
    return webService.UploadFile(
        std::make_shared<net::rest::AwsUploadRequest>(uploadUrl_, data_, ContentTypeOf(fileType_)));
  } catch (...) {
    // A throw while starting becomes a failed task, so it uses up one attempt instead of escaping
    // from Execute.
    return platform::Task<bool>::FromException(std::current_exception());
  }
}

void AwsUploadCommand::OnAttemptEnded(bool succeeded) {
  if (succeeded) return Finish(true);
  Attempt();
}

void AwsUploadCommand::Finish(bool succeeded) {
  if (finished_) return;
  finished_ = true;
  const auto onComplete = std::move(onComplete_);
  if (onComplete) onComplete(succeeded);
}

}  // namespace kavrik::game::model
