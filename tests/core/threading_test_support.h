// Test support for the threading tests: captured logs, a fresh engine, the manual timer service as
// the default one, the clock override cleared, and TaskUtil's process-wide state reset.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/threading/task_util.h"
#include "core/util/time_util.h"
#include "log_capture.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/tasks/manual_timer_service.h"

namespace kavrik::core::threading::testing {

using namespace std::chrono_literals;

// Converts by duration_cast, so a part finer than TimeSpan's own resolution is cut off, not
// rounded.
inline TimeSpan Span(std::chrono::nanoseconds value) { return std::chrono::duration_cast<TimeSpan>(value); }

class ThreadingTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // The previous stream is kept so that TearDown can put it back while console_ still exists;
    // otherwise the console singleton would go on pointing at a destroyed stream.
    previousConsole_ = platform::Console::Instance().SetOutput(&console_);
    platform::Engine::Instance().ResetForTests();
    TaskUtil::Cleanup();
    TimeUtil::SetOverrideDateTimeUtc(clock_);
  }

  void TearDown() override {
    TaskUtil::Cleanup();
    platform::Engine::Instance().ResetForTests();
    TimeUtil::ClearOverrideDateTimeUtc();
    platform::Console::Instance().SetOutput(previousConsole_);
    LogCaptureTest::TearDown();
  }

  // Moves the clock override and the manual timer service together.
  void Advance(std::chrono::nanoseconds elapsed) {
    clock_ += Span(elapsed);
    // The clock moves before the timers, so a callback fired by AdvanceBy already reads the new
    // time. A callback due halfway through a long step reads the end of that step.
    TimeUtil::SetOverrideDateTimeUtc(clock_);
    timers_->AdvanceBy(elapsed);
  }

  // Counts entries whose whole message equals the text; a message that merely contains it does not
  // count.
  std::size_t CountLogged(const std::string& message) const {
    const auto messages = capture_->Messages();
    return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
  }

  std::vector<core::testing::CapturedEntry> EntriesWith(const std::string& message) const {
    std::vector<core::testing::CapturedEntry> found;
    for (const auto& entry : capture_->Entries()) {
      if (entry.message == message) found.push_back(entry);
    }
    return found;
  }

  // With the default delta, ten steps make one second of frame time.
  static void Steps(int count, double delta = 0.1) {
    for (int i = 0; i < count; ++i) platform::Engine::Instance().Step(delta);
  }

  // Must stay above scopedTimers_, which is initialised from it: members are built in declaration
  // order, and both exist before SetUp runs.
  std::shared_ptr<platform::ManualTimerService> timers_ = std::make_shared<platform::ManualTimerService>();
  platform::ScopedDefaultTimerService scopedTimers_{timers_};
  DateTime clock_ = MakeDateTime(2024, 1, 1);

 private:
  std::ostringstream console_;
  std::ostream* previousConsole_ = nullptr;
};

inline const std::string kDisposed = "Precondition Failed! Statement is not false. disposed";

}  // namespace kavrik::core::threading::testing
