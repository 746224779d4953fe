// The queued web client over manual requests: queue bound, offline purge, active limit and the
// order of delayed items.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/foundation/queued_web_client.h"
#include "net/foundation/reachability_net_status.h"
#include "net/foundation/web_client_no_op.h"
#include "tests/net/web_test_fixture.h"

namespace kavrik::net {
namespace {

// Checks when the queued client holds, forwards or fails requests, with no network involved.
// MakeQueue puts the queue over a no-op inner client whose start event collects the forwarded
// requests in sent_, and a test finishes those by hand to free active slots. The online flag and
// the wait time passed in decide whether items go out, stay queued or are purged. No test here
// pumps the dispatcher or steps the engine, so each expected effect must happen within the call
// that causes it.
class WebQueueTest : public testing::WebTest {
 protected:
  std::shared_ptr<QueuedWebClient> MakeQueue(bool online, core::TimeSpan wait) {
    NetSettings::Builder builder;
    builder.SetWebQueueWaitForInternetTimeoutTimeSpan(wait);
    settings_ = builder.Build();
    status_ = std::make_shared<ReachabilityNetStatus>([this] { return reachable_; }, settings_, dispatcher_);
    status_->SetIsOnline(online);
    inner_ = std::make_shared<WebClientNoOp>();
    // The unchecked cast relies on WebClientNoOp creating WebRequestManual objects.
    inner_->OnRequestStarted().Subscribe([this](const WebRequestEventArgs& args) {
      sent_.push_back(std::static_pointer_cast<WebRequestManual>(args.Request));
    });
    return std::make_shared<QueuedWebClient>(inner_, status_, settings_, dispatcher_);
  }

  int reachable_ = 2;
  std::shared_ptr<const NetSettings> settings_;
  std::shared_ptr<ReachabilityNetStatus> status_;
  std::shared_ptr<WebClientNoOp> inner_;
  // In the order they reached the inner client, so an index is a position in sending order, and an
  // empty list means that nothing left the queue.
  std::vector<std::shared_ptr<WebRequestManual>> sent_;
};

TEST_F(WebQueueTest, TheRequestAfterTheLimitOverflows) {
  const auto queue = MakeQueue(false, std::chrono::seconds(5));
  std::vector<platform::Task<WebResult>> tasks;
  // The <= is deliberate: with a limit of 256, i runs from 0 to 256 and sends 257 requests, one
  // too many. Being offline with a wait of 5 s keeps the first 256 queued.
  for (std::size_t i = 0; i <= QueuedWebClient::MaxRequestQueueSize; ++i) {
    tasks.push_back(queue->CreateRequest(WebMethod::Get, std::string("https://h/"), std::nullopt)->Send());
  }
  EXPECT_EQ(queue->QueueLength(), 256u);
  for (std::size_t i = 0; i < 256; ++i) EXPECT_FALSE(tasks[i].IsCompleted());
  ASSERT_TRUE(tasks.back().IsCompleted());
  EXPECT_EQ(tasks.back().Result().Message(), "QueuedRequest is overflown");
  EXPECT_TRUE(tasks.back().Result().IsRetryable());
}

TEST_F(WebQueueTest, OfflineWithoutWaitingPurgesEveryItem) {
  // A zero wait means that being offline fails items at once instead of holding them.
  const auto queue = MakeQueue(false, core::TimeSpan::zero());
  std::vector<bool> delayed;
  queue->QueueDelayedRequest([&](bool failure) { delayed.push_back(failure); });
  const auto task = queue->CreateRequest(WebMethod::Get, std::string("https://h/"), std::nullopt)->Send();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().Error(), WebError::UnknownError);
  EXPECT_EQ(task.Result().Message(),
            "Purging all web requests: No Internet connection, failing immediately.");
  // A delayed item has no result to carry the failure, so its callback gets true, and exactly
  // once.
  EXPECT_EQ(delayed, (std::vector<bool>{true}));
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(queue->QueueLength(), 0u);
}

TEST_F(WebQueueTest, AtMostTenRequestsAreActive) {
  const auto queue = MakeQueue(true, std::chrono::seconds(5));
  std::vector<platform::Task<WebResult>> tasks;
  tasks.reserve(12);

  for (int i = 0; i < 12; ++i) {
    tasks.push_back(
        queue->CreateRequest(WebMethod::Get, "https://h/" + std::to_string(i), std::nullopt)->Send());
  }
  // Requests 0 to 9 fill the ten active slots, and 10 and 11 wait.
  EXPECT_EQ(sent_.size(), 10u);
  EXPECT_EQ(queue->ActiveCount(), 10);
  EXPECT_EQ(queue->QueueLength(), 2u);
  // Finishing one request frees its slot, and the queue forwards the next item during this call.
  // The oldest waiting item, /10, therefore becomes sent_[10].
  sent_[0]->SetSuccess(
      std::make_shared<BasicWebResponse>(200, "ok", std::vector<std::uint8_t>{}, IWebResponse::HeaderMap{}));
  ASSERT_TRUE(tasks[0].IsCompleted());
  EXPECT_TRUE(tasks[0].Result().IsSuccessful());
  EXPECT_EQ(tasks[0].Result().Response()->Text(), "ok");
  EXPECT_EQ(sent_.size(), 11u);
  EXPECT_EQ(sent_[10]->Url(), "https://h/10");
  // An error frees a slot just as success does. Although it is marked retryable, the queue passes
  // it to the caller and sends the last waiting item.
  sent_[1]->SetError(true, WebError::Timeout, "late");
  EXPECT_EQ(tasks[1].Result().Error(), WebError::Timeout);
  EXPECT_EQ(tasks[1].Result().Message(), "late");
  EXPECT_EQ(sent_.size(), 12u);
}

TEST_F(WebQueueTest, DisposingPurgesWaitingItems) {
  const auto queue = MakeQueue(false, std::chrono::seconds(5));
  const auto task = queue->CreateRequest(WebMethod::Post, std::string("https://h/"), std::nullopt)->Send();
  queue->Dispose();
  // Disposal must finish waiting tasks, or their callers would wait for ever.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().Message(), "Purging all web requests: The QueuedWebClient is being disposed.");
  EXPECT_EQ(queue->CreateRequest(WebMethod::Get, std::string("https://h/"), std::nullopt), nullptr);
}

}  // namespace
}  // namespace kavrik::net
