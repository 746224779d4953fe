/*
 * Runs the JSON track service against a local test server and checks both directions: the exact
 * path and body of each request, and how each reply becomes a result. A call passes from the
 * service through the shared client to the server, which answers with whatever the test stored in
 * reply_ beforehand, and LastRequest then shows what arrived. Session, app load ids and hooks are
 * shared objects, so a test can change them between sends and see the effect on the next one. A
 * session must normally be set first, since calls made without one are refused.
 */
#include "kit/track/track_service_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json.h"
#include "kit/track/track_call_factory.h"
#include "tests/kit/kit_web_test.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::track {
namespace {

using kit::testing::KitWebTest;

using testing::FixedAppLoadIds;

// Shortens the common case of a reply with just a status and a body; the other members keep fixed
// neutral values. The body is taken by value and moved into the reply.
tests::TestReply Reply(int status, std::string body) {
  return tests::TestReply{status, std::move(body), {}, std::chrono::milliseconds(0), false};
}

class TrackServiceJsonTest : public KitWebTest {
 protected:
  // The base setup goes first because the service built at the end uses the client it provides.
  // The clock is fixed as well, so "clientDeviceTs" is 50 in the expected bodies.
  void SetUp() override {
    KitWebTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(core::MakeDateTime(1970, 1, 1, 0, 0, 50));
    // Each notification becomes a short text such as "count:1", so a test can compare the type,
    // the count and the number of notifications in a single check.
    hooks_->TrackCallsGenerated().Subscribe(
        [this](const TrackHooksBase&, const TrackCallsGeneratedEventArgs& e) {
          generated_.push_back(e.TrackType() + ":" + std::to_string(e.Count()));
        });
    // No identity strategy is passed here. The service then writes overrideSnid "18" with the
    // player and client ids, the same members the draft5 strategy writes in the last test.
    service_ = std::make_shared<TrackServiceJson>(
        client_, ids_, hooks_, std::make_shared<kit::testing::FakeDevice>(), nullptr, nullptr);
  }
  // The service goes first because it holds the client that belongs to the base fixture.
  void TearDown() override {
    service_.reset();
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitWebTest::TearDown();
  }
  // Installs a fresh session for player 5, replacing any earlier one. It acts on the current
  // client_, so a test that swaps the client has to sign in after the swap.
  void SignIn() {
    auto session = SessionWithToken();
    session->SetPlayerId(Pid(std::int64_t{5}));
    client_->SetSession(session);
  }
  // Builds a count task with nothing but the counter, which is why "value" is null in the body.
  // The task still has to be passed to Run to obtain its result.
  TrackServiceBase::ResultTask Count(const OptString& counter) {
    return service_->LogCount(counter, std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt);
  }
  // Creates a call object for the batch and multi sends without sending it. Unlike Count it
  // carries the value 1.
  TrackCallPtr CountCall(const std::string& counter) {
    return factory_.CreateCountTrack(counter, 1, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt);
  }

  JsonTrackCallFactory factory_;
  std::shared_ptr<FixedAppLoadIds> ids_ = std::make_shared<FixedAppLoadIds>();
  std::shared_ptr<TrackHooks> hooks_ = std::make_shared<TrackHooks>();
  std::shared_ptr<TrackServiceJson> service_;
  std::vector<std::string> generated_;
};

TEST_F(TrackServiceJsonTest, SingleCallPostsItsMembersIdentityAndAppLoadId) {
  SignIn();
  reply_ = Reply(200, "true");
  const auto result = Run(Count("wins"));
  EXPECT_TRUE(result.IsSuccessful());
  const auto request = LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/track/logCount");
  // The body is compared as text, so the order counts too: the call's own members, then the
  // identity, then the app load id.
  EXPECT_EQ(
      request.body,
      R"({"counter":"wins","clientDeviceTs":50,"value":null,"overrideSnid":"18","playerId":"5","clientId":"13",)"
      R"("appLoadId":"99"})");
  EXPECT_EQ(generated_, (std::vector<std::string>{"count:1"}));

  // The service shares this object and reads the current id for each send, so clearing it now
  // affects the next request. Without an id the key is left out, not written as null.
  ids_->current = std::nullopt;
  // Only the request's body is checked here, not the send's result.
  (void)Run(Count("wins"));
  EXPECT_EQ(LastRequest().body.find("appLoadId"), std::string::npos);
}

TEST_F(TrackServiceJsonTest, SingleCallAnswersOtherThanTrueFail) {
  // A client that lets an empty reply through, so that the service itself judges it.
  client_ = MakeServiceClient(std::chrono::seconds(5), true);
  // The service from the setup still holds the previous client, so it has to be rebuilt around the
  // new one.
  service_ = std::make_shared<TrackServiceJson>(
      client_, ids_, hooks_, std::make_shared<kit::testing::FakeDevice>(), nullptr, nullptr);
  SignIn();
  struct Case {
    const char* name;
    tests::TestReply reply;
    const char* message;
  };
  // Status 200 is not enough for a single call; the body must be exactly "true". The null message
  // marks a case where failure alone is checked, without pinning the text.
  const Case cases[] = {
      {"capital True", Reply(200, "True"), "Server returned unrecognized data for track call."},
      {"empty body", Reply(200, ""), "Server returned unrecognized data for track call."},
      {"server error", Reply(500, "oops"), nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply_ = c.reply;
    const auto result = Run(Count("wins"));
    ASSERT_FALSE(result.IsSuccessful());
    if (c.message != nullptr) {
      EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
    }
  }
}

TEST_F(TrackServiceJsonTest, RefusedCallsNeverReachTheNetwork) {
  // No session exists yet, and this is reported with a message of its own. After signing in, bad
  // arguments such as an empty counter give the general precondition message instead.
  const auto noSession = Run(Count("wins"));
  ASSERT_FALSE(noSession.IsSuccessful());
  EXPECT_EQ(noSession.ErrorInfo()->Message(), "serviceClient.Session must be set");
  SignIn();
  const auto rejected = Run(Count(""));
  ASSERT_FALSE(rejected.IsSuccessful());
  EXPECT_EQ(rejected.ErrorInfo()->Message(), "Precondition failed");
  const auto auth = Run(service_->LogAuth(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                          std::nullopt, std::nullopt, std::nullopt, "s", std::nullopt));
  EXPECT_EQ(auth.ErrorInfo()->Message(), "Precondition failed");
  // Covers all three refusals at once: each was decided locally, before a request was made.
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(TrackServiceJsonTest, LogBatchStampsNewCallsAndKeepsEarlierIds) {
  SignIn();
  reply_ = Reply(200, R"({"batches":1})");
  auto first = CountCall("a");
  auto second = CountCall("b");
  auto outcome = Run(service_->LogBatch(std::vector<TrackCallPtr>{first, second}));
  ASSERT_TRUE(outcome.IsSuccessful());
  ASSERT_EQ(outcome.SuccessValue().CallResults().size(), 2u);
  EXPECT_TRUE(outcome.SuccessValue().CallResults()[0].IsSuccessful());
  // Sending writes the batch id and index into the call objects themselves, which is why they can
  // be read back from first and second.
  ASSERT_TRUE(first->BatchUuid().has_value());
  // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(first->BatchUuid()->size(), 36u);
  EXPECT_EQ(first->BatchUuid(), second->BatchUuid());
  EXPECT_EQ(first->BatchIndex(), 0);
  EXPECT_EQ(second->BatchIndex(), 1);
  const std::string uuid = *first->BatchUuid();
  EXPECT_EQ(LastRequest().target, "/track/logBatch");
  // The id is generated during the send, so it is spliced into the expected text. Calls of one
  // batch sit together under "records", while identity and app load id appear once for the whole
  // request.
  EXPECT_EQ(
      LastRequest().body,
      R"({"batches":[{"batchUuid":")" + uuid +
          R"(","records":[{"counter":"a","clientDeviceTs":50,"value":1,"vtrackEvent":"count","index":0},)"
          R"({"counter":"b","clientDeviceTs":50,"value":1,"vtrackEvent":"count","index":1}]}],)"
          R"("overrideSnid":"18","playerId":"5","clientId":"13","appLoadId":"99"})");

  // Mixes a call that already has its numbers with a new one. The earlier call keeps its id and
  // index 1, so a repeated send can be matched to the first; the new call gets another id and
  // starts at index 0. Two ids mean two entries in "batches".
  auto fresh = CountCall("c");
  // Only the calls' batch numbers are checked here, not the send's result.
  (void)Run(service_->LogBatch(std::vector<TrackCallPtr>{second, fresh}));
  EXPECT_EQ(second->BatchUuid(), uuid);
  EXPECT_EQ(second->BatchIndex(), 1);
  EXPECT_NE(fresh->BatchUuid(), uuid);
  EXPECT_EQ(fresh->BatchIndex(), 0);
  const auto body = core::Json::Deserialize(LastRequest().body);
  EXPECT_EQ(body.GetIf<core::JsonObject>()->Find("batches")->GetIf<core::JsonValue::List>()->size(), 2u);
}

TEST_F(TrackServiceJsonTest, LogBatchReadsPerCallResults) {
  SignIn();
  auto first = factory_.FromString("\"a\":1", "count", "b1", 0, TrackCallTag::None);
  auto second = factory_.FromString("\"a\":2", "count", "b1", 1, TrackCallTag::None);
  auto third = factory_.FromString("\"a\":3", "count", "b2", 0, TrackCallTag::None);
  // The reply lists failures, not successes. In b1 the record with index 1 failed with code 12, so
  // the unlisted index 0 counts as successful. Batch b2 failed as a whole, and its code 3 passes
  // to the call in it. Results follow the order of the calls passed in.
  reply_ = Reply(
      200, R"({"batches":2,"batchResults":[)"
           R"({"batchUuid":"b1","httpCode":200,"records":[{"index":1,"errorCode":12,"errorMsg":"bad"}]},)"
           R"({"batchUuid":"b2","httpCode":500,"errorCode":3,"errorMsg":"down"}]})");
  auto outcome = Run(service_->LogBatch(std::vector<TrackCallPtr>{first, second, third}));
  ASSERT_TRUE(outcome.IsSuccessful());
  const auto& results = outcome.SuccessValue().CallResults();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].IsSuccessful());
  ASSERT_FALSE(results[1].IsSuccessful());
  EXPECT_EQ(static_cast<int>(results[1].ErrorValue()), 12);
  EXPECT_EQ(results[1].ErrorInfo()->Message(), "bad");
  ASSERT_FALSE(results[2].IsSuccessful());
  EXPECT_EQ(static_cast<int>(results[2].ErrorValue()), 3);
}

TEST_F(TrackServiceJsonTest, UnreadableOrFailedBatchAnswersEndTheWholeSend) {
  SignIn();
  struct Case {
    const char* name;
    tests::TestReply reply;
    bool retryable;
  };
  // Each reply has status 200 but cannot be matched to the calls: records absent from a batch with
  // code 200, no "batches" count, one id listed twice, or text that is not JSON. The whole send
  // then fails instead of reporting guesses per call, and it is marked as not retryable.
  const Case cases[] = {
      {"200 without records",
       Reply(200, R"({"batches":1,"batchResults":[{"batchUuid":"b1","httpCode":200}]})"), false},
      {"no batches", Reply(200, R"({"batchResults":[]})"), false},
      {"repeated uuid",
       Reply(
           200,
           R"({"batches":1,"batchResults":[{"batchUuid":"b","httpCode":1},{"batchUuid":"b","httpCode":1}]})"),
       false},
      {"not json", Reply(200, "nope"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply_ = c.reply;
    auto outcome = Run(service_->LogBatch(std::vector<TrackCallPtr>{CountCall("a")}));
    ASSERT_FALSE(outcome.IsSuccessful());
    EXPECT_EQ(outcome.ErrorValue().IsRetryable(), c.retryable);
    EXPECT_EQ(outcome.ErrorInfo()->Message(), "Failed to extract response");
  }
  // A list without a value is refused as well, whatever reply is still stored.
  EXPECT_FALSE(Run(service_->LogBatch(std::nullopt)).IsSuccessful());
}

TEST_F(TrackServiceJsonTest, LogEventsReadsBatchAndRecordCodes) {
  SignIn();
  auto makeEvent = [](const std::string& uuid, int index) {
    auto event = std::make_shared<TrackEvent>("login", "2", "{\"a\":1}", false);
    event->BatchUuidAndIndex(uuid, index);
    return event;
  };
  struct Case {
    const char* name;
    int batchHttp;
    int recordHttp;
    bool recordFails;
    bool logged;
  };
  // The boundary for a batch code is 400. With 399 the records are read: index 0 is listed with an
  // error, yet its code 201 means it was logged, and the unlisted index 1 succeeds. With 400 both
  // events fail and count as not logged, although the record says 201. A record code of 500 leaves
  // just that event failed and not logged.
  const Case cases[] = {{"399 reads records", 399, 201, true, true},
                        {"400 fails every event", 400, 201, true, false},
                        {"record 500 not logged", 200, 500, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply_ = Reply(200, R"({"batches":1,"batchResults":[{"batchUuid":"u","httpCode":)" +
                            std::to_string(c.batchHttp) +
                            R"(,"errorCode":4,"errorMsg":"batch","records":[{"index":0,"httpCode":)" +
                            std::to_string(c.recordHttp) + R"(,"errorCode":9,"errorMsg":"rec"}]}]})");
    auto outcome = Run(service_->LogEvents(std::vector<TrackEventPtr>{makeEvent("u", 0), makeEvent("u", 1)}));
    ASSERT_TRUE(outcome.IsSuccessful());
    const auto& results = outcome.SuccessValue().EventResults();
    ASSERT_EQ(results.size(), 2u);
    ASSERT_FALSE(results[0].IsSuccessful());
    EXPECT_EQ(results[0].ErrorValue().EventHasBeenLogged(), c.logged);
    EXPECT_EQ(results[1].IsSuccessful(), c.batchHttp < 400);
  }
  EXPECT_EQ(LastRequest().target, "/track/events");
  // Name "login" and version "2" are joined into "login.2" on the wire.
  EXPECT_NE(LastRequest().body.find(R"("vtrackEvent":"login.2","index":0)"), std::string::npos);
}

TEST_F(TrackServiceJsonTest, SendKeyAnswerFalseIsSuccessWithoutKey) {
  SignIn();
  // The text "false" is a valid answer meaning that no key was issued, so the result is successful
  // but empty. Other text, such as "key-1", is taken as the key itself.
  reply_ = Reply(200, "false");
  auto none = Run(service_->BuildSendKey("mail", nullptr, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt, std::nullopt, std::nullopt));
  ASSERT_TRUE(none.IsSuccessful());
  EXPECT_EQ(none.SendKey(), std::nullopt);
  EXPECT_EQ(LastRequest().body, R"({"channel":"mail","vid":"5","clientId":"13","appLoadId":"99"})");
  reply_ = Reply(200, "key-1");
  auto key = Run(service_->BuildSendKey("mail", nullptr, std::nullopt, std::nullopt, std::nullopt,
                                        std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(key.SendKey(), "key-1");
  // Building a send key logs nothing, so the hook for generated calls stays silent.
  EXPECT_TRUE(generated_.empty());
}

TEST_F(TrackServiceJsonTest, LogMultiReadsBooleansAndSkipsProcessedHooks) {
  SignIn();
  // Entries may be booleans or texts, and the text "TRUE" counts as true regardless of case,
  // unlike in a single call. Both false and "x" give false for their own call without failing the
  // send.
  reply_ = Reply(200, R"([true,"TRUE",false,"x"])");
  std::vector<TrackCallPtr> calls{CountCall("a"), CountCall("b"), CountCall("c"), CountCall("d")};
  // This tag suppresses the hook, so four calls give three notifications. The heartbeat tag on the
  // next call still notifies and adds "phylum" to that call's record.
  calls[1]->SetTag(TrackCallTag::ProcessedThroughBatchedTrackService);
  calls[2]->SetTag(TrackCallTag::HeartbeatStat);
  auto result = Run(service_->LogMulti(calls));
  ASSERT_TRUE(result.IsSuccessful());
  EXPECT_EQ(result.CallResults(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(generated_, (std::vector<std::string>{"count:1", "count:1", "count:1"}));
  EXPECT_NE(LastRequest().body.find(
                R"("counter":"c","clientDeviceTs":50,"value":1,"vtrackEvent":"count","phylum":50)"),
            std::string::npos);
  // An object where a list is expected fails the whole send, and repeating it is not advised.
  reply_ = Reply(200, R"({"not":"a list"})");
  auto unreadable = Run(service_->LogMulti(calls));
  ASSERT_FALSE(unreadable.IsSuccessful());
  EXPECT_FALSE(unreadable.IsRetryable());
}

TEST_F(TrackServiceJsonTest, MessageCallsWriteTheSessionIdentityInsteadOfTheStrategys) {
  reply_ = Reply(200, "true");
  const auto unauthorised = Run(service_->LogMessageSendKey("sk", "sent", std::nullopt, std::nullopt));
  EXPECT_EQ(unauthorised.ErrorInfo()->Message(), "Precondition failed");
  SignIn();
  ASSERT_TRUE(
      Run(service_->LogMessageSendKey("sk", "sent", std::vector<Vid>{Vid(3)}, std::nullopt)).IsSuccessful());
  EXPECT_EQ(LastRequest().target, "/track/logMessageSendKey");
  // The sender is written as "fromPrimarySn" and "fromPrimaryVid" from the session, and the usual
  // "playerId" is absent. The click below uses "targetPrimarySn" and "targetPrimaryVid" for the
  // same values.
  EXPECT_EQ(LastRequest().body,
            R"({"sendKey":"sk","status":"sent","clientDeviceTs":50,"toVidList":["3"],"clientId":"13",)"
            R"("fromPrimarySn":1,"fromPrimaryVid":77,"overrideSnid":"18","appLoadId":"99"})");
  ASSERT_TRUE(Run(service_->LogMessageClick("sk", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt, std::nullopt))
                  .IsSuccessful());
  EXPECT_EQ(
      LastRequest().body,
      R"({"clientDeviceTs":50,"sendKey":"sk","sendPlayerId":"5","overrideSnid":"18","vid":"5","clientId":"13",)"
      R"("targetPrimarySn":1,"targetPrimaryVid":77,"appLoadId":"99"})");
}

TEST_F(TrackServiceJsonTest, AnalyticsFlowReadsTheDataObject) {
  SignIn();
  reply_ = Reply(200, R"({"data":{"analyticsFlow":"b","isSandbox":true}})");
  auto flow = Run(service_->GetSandboxAndAnalyticsFlow("app-1"));
  ASSERT_TRUE(flow.IsSuccessful());
  EXPECT_EQ(flow.AnalyticsFlow(), "b");
  EXPECT_TRUE(flow.IsSandbox());
  EXPECT_EQ(LastRequest().target, "/track/getSandboxAndAnalyticsFlow");
  // This request carries the app id alone, without identity or app load id.
  EXPECT_EQ(LastRequest().body, R"({"appId":"app-1"})");
  // The values are looked up inside "data", so a well-formed reply without that object is an error
  // and not an empty flow.
  reply_ = Reply(200, R"({"other":1})");
  auto missing = Run(service_->GetAnalyticsFlow("app-1"));
  ASSERT_FALSE(missing.IsSuccessful());
  EXPECT_EQ(missing.ErrorInfo()->Message(), "Unexpected response.");
}

TEST_F(TrackServiceJsonTest, IdentitySchemesWriteTheirMembers) {
  auto device = std::make_shared<kit::testing::FakeDevice>();
  struct Case {
    const char* name;
    std::shared_ptr<StandardPropsStrategyBase> strategy;
    std::string withPlayer;
    std::string withoutPlayer;  // empty: refused
  };
  const Case cases[] = {
      {"vis", std::make_shared<VisStandardPropsStrategy>(client_, device),
       R"("overrideSnid":"47","playerId":"5","clientId":"13")", ""},
      {"draft5", std::make_shared<Draft5StandardPropsStrategy>(client_, device),
       R"("overrideSnid":"18","playerId":"5","clientId":"13")", ""},
      {"draft4", std::make_shared<Draft4StandardPropsStrategy>(client_, device),
       R"("overrideSnid":"1","vid":"77","clientId":"13")",
       R"("overrideSnid":"1","vid":"77","clientId":"13")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a session every strategy must refuse and leave the fragment empty, so that a refused
    // write cannot leak half an identity into a body.
    client_->SetSession(nullptr);
    core::JsonFragment none;
    EXPECT_FALSE(c.strategy->Write(none));
    EXPECT_EQ(none.ToString(), "");
    // This session has no player id yet. The vis and draft5 strategies need one and refuse, while
    // draft4 identifies by vid 77 and writes the same members with or without a player.
    client_->SetSession(SessionWithToken());
    core::JsonFragment noPlayer;
    EXPECT_EQ(c.strategy->Write(noPlayer, true, true), !c.withoutPlayer.empty());
    EXPECT_EQ(noPlayer.ToString(), c.withoutPlayer);
    SignIn();
    core::JsonFragment full;
    EXPECT_TRUE(c.strategy->Write(full));
    EXPECT_EQ(full.ToString(), c.withPlayer);
  }
  EXPECT_FALSE(service_->IsThisDraft4Strategy());
  // Passing the strategy explicitly is what changes the answer; the fixture's service, built
  // without one, reports false.
  TrackServiceJson draft4(client_, ids_, hooks_, device,
                          std::make_shared<Draft4StandardPropsStrategy>(client_, device), nullptr);
  EXPECT_TRUE(draft4.IsThisDraft4Strategy());
}

}  // namespace
}  // namespace kavrik::kit::track
