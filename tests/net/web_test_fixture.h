// Shared by the web and REST tests: logs captured, a fresh engine, and helpers that run engine
// frames (which drive the HTTP layer) until a task ends, at most 10 s of real time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/logging/secret_masker.h"
#include "core/threading/manual_thread_dispatcher.h"
#include "net/foundation/engine_web_client.h"
#include "platform/engine/engine.h"
#include "tests/core/log_capture.h"
#include "tests/net/web_test_server.h"

namespace kavrik::net::testing {

class WebTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    platform::Engine::Instance().ResetForTests();
    dispatcher_ = std::make_shared<core::threading::ManualThreadDispatcher>(true);
  }
  void TearDown() override {
    platform::Engine::Instance().ResetForTests();
    LogCaptureTest::TearDown();
  }

  template <typename T>
  static T Await(const platform::Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }

  std::shared_ptr<EngineWebClient> MakeClient(core::TimeSpan timeout = std::chrono::seconds(15)) {
    NetSettings::Builder builder;
    builder.SetDefaultTimeoutTimeSpan(timeout);
    return std::make_shared<EngineWebClient>(builder.Build(), dispatcher_);
  }

  // Every captured log message joined, for searching.
  std::string AllLogs() const {
    std::string all;
    for (const auto& message : capture_->Messages()) all += message + "\n";
    return all;
  }

  std::shared_ptr<core::threading::ManualThreadDispatcher> dispatcher_;
};

}  // namespace kavrik::net::testing
