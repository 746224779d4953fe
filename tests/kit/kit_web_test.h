// Shared by the kit's tests that talk HTTP: a real server on 127.0.0.1 that answers every request
// with reply_ (which the test sets while the server's threads copy it), a ServiceClient pointed at
// it, and helpers to run tasks, make sessions and read the last request the server got.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/util/time_util.h"
#include "kit/common/service_client.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::kit::testing {

class FakeDevice final : public core::DeviceInfoBase {
 public:
  int GetClientId() override { return 13; }
  core::Platform Platform() override { return core::Platform::Android; }
};

class KitWebTest : public net::testing::WebTest {
 protected:
  using RecordedRequest = tests::RecordedRequest;
  using TestReply = tests::TestReply;

  void SetUp() override {
    WebTest::SetUp();
    server_ = std::make_unique<tests::WebTestServer>([this](const RecordedRequest&) { return reply_.Get(); });
    client_ = MakeServiceClient();
  }
  void TearDown() override {
    client_.reset();
    server_.reset();
    WebTest::TearDown();
  }

  std::shared_ptr<ServiceClient> MakeServiceClient(core::TimeSpan timeout = std::chrono::seconds(5),
                                                   bool allowNull = false,
                                                   std::shared_ptr<net::WebClientBase> web = nullptr) {
    auto settings = ServicesSettings::Builder()
                        .SetVarloAppId("app-1")
                        .SetVarloServiceUrl(server_->BaseUrl() + "/")
                        .SetAllowCustomServiceUrl(true)
                        .SetServiceTimeoutTimeSpan(timeout)
                        .SetThreadDispatcher(dispatcher_)
                        .SetAllowNullHttpResponses(allowNull)
                        .Build();
    if (!web) web = MakeClient();
    return std::make_shared<ServiceClient>(std::move(web), settings, std::make_shared<FakeDevice>());
  }

  // Drives engine frames and the dispatcher's queue (time-outs post there) until the task ends.
  template <typename T>
  T Run(const platform::Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      platform::Engine::Instance().Step(0.016);
      dispatcher_->ProcessQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }

  std::shared_ptr<ServiceSession> SessionWithToken(const std::string& token = "secret-token") {
    auto session = std::make_shared<ServiceSession>("pw", Vid(std::int64_t{77}), Snid::Facebook,
                                                    Snuid(std::string("fb-1")));
    session->SetToken(token, core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
    return session;
  }

  std::size_t CountLogs(const std::string& fragment) const {
    std::size_t count = 0;
    for (const auto& message : capture_->Messages()) count += message.find(fragment) != std::string::npos;
    return count;
  }

  // Every log line, with the test server's address cut out: its port is random, and a short secret
  // of digits (a PIN such as "1234") is part of it now and then.
  std::string LogsWithoutServerAddress() const {
    std::string all = AllLogs();
    const std::string address = server_->BaseUrl();
    for (auto at = all.find(address); at != std::string::npos; at = all.find(address, at))
      all.replace(at, address.size(), "<server>");
    return all;
  }

  RecordedRequest LastRequest() const {
    const auto requests = server_->Requests();
    return requests.empty() ? RecordedRequest{} : requests.back();
  }

  tests::SharedReply reply_{TestReply{200, R"({"ok":true})", {}, std::chrono::milliseconds(0), false}};
  std::unique_ptr<tests::WebTestServer> server_;
  std::shared_ptr<ServiceClient> client_;
};

}  // namespace kavrik::kit::testing
