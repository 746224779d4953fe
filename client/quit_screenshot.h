// QuitScreenshot: `kavrik --screenshot FILE`: when the client is about to quit (its frame limit or
// a quit signal), asks the screenshot service for a picture of the frame and lets the loop run
// that one frame more, at whose end the service captures it; the JPEG it delivers is written to
// FILE (through a temporary file and a rename, so FILE is never left half written). Without a
// service (start-up failed before installing one) or when no picture comes within a few frames,
// the loop ends anyway with a logged error.
//
// Poll is the frame loop's stop check (Engine::RunOptions::stopRequested): true ends the loop.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace kavrik::client {

class QuitScreenshot {
 public:
  static constexpr int kMaxWaitFrames = 5;

  // `quitWanted` tells, before each frame, whether the client would quit now.
  QuitScreenshot(std::filesystem::path file, std::function<bool()> quitWanted);

  bool Poll();
  // True once the picture was written to the file.
  bool Written() const { return state_->written; }

 private:
  struct State {
    bool delivered = false;
    bool written = false;
  };
  void Write(const std::vector<std::uint8_t>& jpeg);

  std::filesystem::path file_;
  std::function<bool()> quitWanted_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  int waitedFrames_ = -1;  // -1: not asked yet
};

}  // namespace kavrik::client
