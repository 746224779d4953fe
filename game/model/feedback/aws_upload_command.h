// AwsUploadCommand: one file upload (PUT of the raw bytes) to an absolute address the server gave,
// with up to RetryCount attempts that follow each other at once. The completion receives true
// after a successful attempt, false after the last failed one; it runs exactly once. An address
// that is not an http(s) address is never contacted: the refusal is logged at Error (without the
// address's query) and the completion receives false.
//
// Executed directly by its caller, never through the command queue: it never completes as a queue
// command (OnCompleted is not raised). Execute starts the attempts once; later calls are ignored.
// While an attempt runs the web task holds the command, so the caller may drop it after Execute.
// Main thread only; needs the process-wide WebService (without one every attempt fails).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/commands/queueable_command.h"
#include "platform/tasks/task.h"

namespace kavrik::game::model {

enum class UploadFileType : std::int32_t { Image = 0, Log = 1 };

// "image/jpeg" for Image, "text/plain; charset=utf-8" for Log, empty for any other value.
std::string ContentTypeOf(UploadFileType fileType);

class AwsUploadCommand final : public commands::QueueableCommand {
 public:
  static constexpr int RetryCount = 3;

  AwsUploadCommand(std::string uploadUrl, UploadFileType fileType, std::vector<std::uint8_t> data,
                   std::function<void(bool)> onComplete);

  void Execute() override;

 private:
  void Attempt();
  void OnAttemptEnded(bool succeeded);
  void Finish(bool succeeded);
  platform::Task<bool> StartUpload() const;

  std::string uploadUrl_;
  std::function<void(bool)> onComplete_;
  std::vector<std::uint8_t> data_;
  UploadFileType fileType_;
  int retryCounter_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace kavrik::game::model
