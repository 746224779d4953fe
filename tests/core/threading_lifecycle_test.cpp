/*
 * Drives a lifecycle object through its start, update, pause and stop events and checks who is
 * called, in what order, and what reaches the log. Handlers write to one journal in the fixture,
 * so a single comparison proves both that a handler ran and when. Expected failures are read from
 * the captured log entries, because an exception thrown by a handler must not come out of the
 * event call itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/threading/application_lifecycle.h"
#include "threading_test_support.h"

namespace kavrik::core::threading {
namespace {

class ApplicationLifecycleTest : public testing::ThreadingTest {
 protected:
  ApplicationLifecycle lifecycle_;
  std::vector<std::string> journal_;

  // The journal entry is written before the throw, so a failing handler still leaves proof that it
  // ran. std::to_string prints six decimals, which is why a delta of 0.5 appears as
  // "OnFrame:0.500000". The callback captures the fixture and must not run after it is gone.
  std::shared_ptr<const UpdateHandler> Handler(const std::string& method, bool throws = false) {
    return std::make_shared<const UpdateHandler>(UpdateHandler{method, [this, method, throws](float delta) {
                                                                 journal_.push_back(method + ":" +
                                                                                    std::to_string(delta));
                                                                 if (throws) throw std::runtime_error("boom");
                                                               }});
  }
};

TEST_F(ApplicationLifecycleTest, WithoutSubscribersNothingHappens) {
  IApplicationLifecycleProducer& producer = lifecycle_;
  producer.Start();
  producer.Update(0.016f);
  producer.Pause(true);
  producer.Stop();
  // Raising events with nobody listening must not log either.
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(ApplicationLifecycleTest, EventsReachTheirSubscribersAndAFailingOneDoesNotStopTheOthers) {
  IApplicationLifecycleConsumer& consumer = lifecycle_;
  // The throwing subscriber comes first on purpose: the later "started" entry then shows that the
  // event went on past the failure.
  consumer.Started().Subscribe([] { throw std::runtime_error("start failed"); });
  consumer.Started().Subscribe([&] { journal_.push_back("started"); });
  consumer.Paused().Subscribe([&](bool paused) { journal_.push_back(paused ? "paused" : "resumed"); });
  consumer.Stopped().Subscribe([&] { journal_.push_back("stopped"); });
  lifecycle_.Start();
  lifecycle_.Pause(true);
  lifecycle_.Pause(false);
  lifecycle_.Stop();
  EXPECT_EQ(journal_, (std::vector<std::string>{"started", "paused", "resumed", "stopped"}));
  const auto entries = capture_->Entries();
  // Five subscriber calls are made and one throws, so exactly one entry is expected.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "kavrik::core::threading::ApplicationLifecycle");
  EXPECT_NE(entries[0].message.find("Encountered exception in event handler: "), std::string::npos);
  EXPECT_NE(entries[0].message.find("start failed"), std::string::npos);
}

TEST_F(ApplicationLifecycleTest, AFailingPerFrameHandlerIsLoggedByMethodAndTheNextStillRuns) {
  lifecycle_.AddUpdateHandler(Handler("OnFrame", true));
  lifecycle_.AddUpdateHandler(Handler("Next"));
  lifecycle_.Update(0.5f);
  // Both entries carry the same delta, so the second handler got the full frame time although the
  // first one threw.
  EXPECT_EQ(journal_, (std::vector<std::string>{"OnFrame:0.500000", "Next:0.500000"}));
  const auto logged = EntriesWith("Encountered exception in event handler: OnFrame.");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, logging::LogLevel::Error);
  EXPECT_NE(logged[0].exception, nullptr);
}

TEST_F(ApplicationLifecycleTest, AHandlerOnBothPathsRunsTwiceEventFirst) {
  lifecycle_.Updated().Subscribe([&](float delta) { journal_.push_back("event:" + std::to_string(delta)); });
  // One shared handler is added twice. The list keeps duplicates and calls it once per entry,
  // after the event's subscribers.
  const auto handler = Handler("list");
  lifecycle_.AddUpdateHandler(handler);
  lifecycle_.AddUpdateHandler(handler);
  lifecycle_.Update(1.0f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"event:1.000000", "list:1.000000", "list:1.000000"}));
  journal_.clear();
  lifecycle_.RemoveUpdateHandler(handler);  // the first occurrence only
  lifecycle_.Update(1.0f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"event:1.000000", "list:1.000000"}));
}

}  // namespace
}  // namespace kavrik::core::threading
