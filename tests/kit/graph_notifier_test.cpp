#include "kit/graph/graph_notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/time_util.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::graph {
namespace {

const Pid kMe(std::int64_t{42});

class GraphNotifierTest : public testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    notifier_ = std::make_shared<GraphNotifierNoOp>(client_);
    auto session = SessionWithToken();
    session->SetPlayerId(kMe);
    client_->SetSession(session);
    notifier_->IncomingInviteCanceled().Subscribe(
        [this](GraphNotifierCommon&, const IncomingInviteCanceledEventArgs& e) {
          seen_.push_back("incoming:" + e.Invite.From().ToString());
        });
    notifier_->OutgoingInviteCanceled().Subscribe(
        [this](GraphNotifierCommon&, const OutgoingInviteCanceledEventArgs& e) {
          seen_.push_back("outgoing:" + e.Invite.To().ToString());
        });
  }

  std::shared_ptr<GraphNotifierNoOp> notifier_;
  std::vector<std::string> seen_;
};

constexpr const char* kCanceledByMe =
    R"({"type":"invite.canceled","data":{"from":{"playerId":"42"},"to":{"playerId":"7"},"type":"friend","created":3}})";
constexpr const char* kCanceledByOther =
    R"({"type":"invite.canceled","data":{"from":{"playerId":"7"},"to":{"playerId":"42"},"type":"friend","created":3}})";

TEST_F(GraphNotifierTest, CanceledInvitesAreToldApartBySender) {
  notifier_->HandleGraphNotification(std::string(kCanceledByMe));
  notifier_->HandleGraphNotification(std::string(kCanceledByOther));
  EXPECT_EQ(seen_, (std::vector<std::string>{"outgoing:7", "incoming:7"}));
}

TEST_F(GraphNotifierTest, RecordsCarryTheNotificationData) {
  std::optional<Pid> blockedBy;
  std::optional<PresenceStatus> status;
  std::optional<Pid> bondWith;
  notifier_->Blocked().Subscribe([&](GraphNotifierCommon& sender, const BlockedEventArgs& e) {
    EXPECT_EQ(&sender, notifier_.get());
    blockedBy = e.Block.From();
    EXPECT_EQ(core::TimeUtil::DateTimeToTimestamp(e.Block.CreatedTime()), 11);
  });
  notifier_->Presence().Subscribe([&](GraphNotifierCommon&, const PresenceEventArgs& e) {
    status = e.PresenceInfo.Status();
    EXPECT_EQ(e.PresenceInfo.Type(), BondType::Friend);
  });
  notifier_->BondCreated().Subscribe(
      [&](GraphNotifierCommon&, const BondCreatedEventArgs& e) { bondWith = e.Bond.With(); });
  notifier_->HandleGraphNotification(
      std::string(R"({"type":"blocked","data":{"from":{"playerId":"9"},"created":11}})"));
  notifier_->HandleGraphNotification(std::string(
      R"({"type":"presence","data":{"from":{"playerId":"9"},"type":"friend","status":"online","created":1}})"));
  notifier_->HandleGraphNotification(std::string(
      R"({"type":"bond.created","data":{"from":{"playerId":"42"},"to":{"playerId":"9"},"type":"friend","created":1}})"));
  EXPECT_EQ(blockedBy, Pid(std::int64_t{9}));
  EXPECT_EQ(status, PresenceStatus::Online);
  EXPECT_EQ(bondWith, Pid(std::int64_t{9}));
}

TEST_F(GraphNotifierTest, BadOrUnwantedNotificationsRaiseNothing) {
  struct Case {
    const char* name;
    const char* json;
    const char* log;  // nullptr: nothing logged
  };
  const Case cases[] = {
      {"no data", R"({"type":"invite.canceled"})", "Encountered an error while parsing notification json."},
      {"not json", "{oops", "Encountered an error while parsing notification json."},
      {"type not a string", R"({"type":5,"data":{}})",
       "Encountered an error while parsing notification json."},
      {"unreadable data", R"({"type":"invite.canceled","data":{"from":{}}})",
       "Encountered an error while parsing notification json."},
      {"unknown type", R"({"type":"poke","data":{}})", "Encountered unknown notification type: poke"},
      {"no subscribers, bad data", R"({"type":"link.created","data":{}})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    notifier_->HandleGraphNotification(std::string(c.json));
    EXPECT_TRUE(seen_.empty());
    if (c.log != nullptr) {
      EXPECT_EQ(CountLogs(c.log), 1u);
    } else {
      EXPECT_TRUE(capture_->Messages().empty());
    }
  }
}

TEST_F(GraphNotifierTest, WithoutUserAuthNothingHappens) {
  client_->SetSession(nullptr);
  capture_->Clear();
  notifier_->HandleGraphNotification(std::string(kCanceledByOther));
  notifier_->HandleGraphNotification(std::string("{oops"));
  notifier_->HandleGraphNotification(std::nullopt);
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(capture_->Messages().empty());
}

TEST_F(GraphNotifierTest, AThrowingListenerDoesNotStopTheOthers) {
  notifier_->OutgoingInviteCanceled().Clear();
  notifier_->OutgoingInviteCanceled().Subscribe(
      [](GraphNotifierCommon&, const OutgoingInviteCanceledEventArgs&) { throw std::runtime_error("boom"); });
  notifier_->OutgoingInviteCanceled().Subscribe(
      [this](GraphNotifierCommon&, const OutgoingInviteCanceledEventArgs&) { seen_.push_back("second"); });
  notifier_->HandleGraphNotification(std::string(kCanceledByMe));
  EXPECT_EQ(seen_, (std::vector<std::string>{"second"}));
  EXPECT_EQ(CountLogs("A graph notification listener threw."), 1u);
}

}  // namespace
}  // namespace kavrik::kit::graph
