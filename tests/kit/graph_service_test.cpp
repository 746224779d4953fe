#include "kit/graph/graph_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/threading/v_task_extensions.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::graph {
namespace {

using tests::TestReply;

const Pid kMe(std::int64_t{42});
const Pid kOther(std::int64_t{7});
const std::string kPrefix = "/graph/v1.1/app/app-1/player/42/";

TestReply Reply(std::string body, int status = 200) {
  return TestReply{status, std::move(body), {}, std::chrono::milliseconds(0), false};
}

std::string Hits(const std::string& hits, int total = 1) {
  return R"({"status":0,"data":{"label":"lbl","total":)" + std::to_string(total) + R"(,"hits":[)" + hits +
         "]}}";
}

// Ends when the operation's task does, whatever its result.
template <typename T>
platform::Task<bool> Ended(const platform::Task<T>& task) {
  return core::threading::VTaskExtensions::Callback(task, [](const platform::Task<T>& done) {
    if (done.IsFaulted()) done.MarkExceptionObserved();
    return true;
  });
}

class GraphServiceTest : public testing::KitWebTest {
 protected:
  void SetUp() override {
    KitWebTest::SetUp();
    service_ = std::make_shared<GraphService>(client_, client_->Settings());
    reply_ = Reply(Hits(""));
  }

  void SignIn() {
    auto session = SessionWithToken();
    session->SetPlayerId(kMe);
    client_->SetSession(session);
  }

  template <typename R>
  void ExpectRefused(const platform::Task<R>& task, const std::string& text) {
    ASSERT_TRUE(task.IsCompleted());
    const R& result = task.Result();
    ASSERT_FALSE(result.IsSuccessful());
    EXPECT_EQ(result.ErrorInfo()->Error(), GraphServiceError::PreconditionFailure);
    EXPECT_NE(result.ErrorInfo()->Message().find(text), std::string::npos) << result.ErrorInfo()->Message();
  }

  std::shared_ptr<GraphService> service_;
};

TEST_F(GraphServiceTest, RequestsGoWhereTheyShould) {
  SignIn();
  struct Case {
    const char* name;
    std::function<platform::Task<bool>(GraphService&)> call;
    const char* method;
    std::string target;
  };
  static GetLinksFilter linksFilter;
  linksFilter.SetTypes(std::vector<LinkType>{LinkType::Knows});
  linksFilter.SetDirection(Direction::Outgoing);
  linksFilter.SetIncludePresenceAddition(true);
  const Case cases[] = {
      {"links without filter", [](GraphService& s) { return Ended(s.GetLinks()); }, "GET", kPrefix + "links"},
      {"links with filter", [](GraphService& s) { return Ended(s.GetLinks(&linksFilter)); }, "GET",
       kPrefix + "links?from=me&type=knows&addition=presence"},
      {"links of a type",
       [](GraphService& s) { return Ended(s.GetLinks(LinkType::Follow, Direction::Incoming)); }, "GET",
       kPrefix + "links?to=me&type=follow"},
      {"bonds", [](GraphService& s) { return Ended(s.GetBonds(BondType::Friend)); }, "GET",
       kPrefix + "bonds?type=friend"},
      {"discard incoming invites", [](GraphService& s) { return Ended(s.DiscardIncomingInvites(nullptr)); },
       "DELETE", kPrefix + "invites?to=me"},
      {"discard outgoing invites", [](GraphService& s) { return Ended(s.DiscardOutgoingInvites(nullptr)); },
       "DELETE", kPrefix + "invites?from=me"},
      {"discard inviters",
       [](GraphService& s) { return Ended(s.DiscardIncomingInvites({kOther}, BondType::Friend)); }, "DELETE",
       kPrefix + "invites?from=app-1,7&type=friend"},
      {"delete links", [](GraphService& s) { return Ended(s.DeleteLinks({kOther}, LinkType::Follow)); },
       "DELETE", kPrefix + "links?to=app-1,7&type=follow"},
      {"delete bonds", [](GraphService& s) { return Ended(s.DeleteBonds({kOther}, BondType::Family)); },
       "DELETE", kPrefix + "bonds?from=app-1,7&type=family"},
      {"delete all links", [](GraphService& s) { return Ended(s.DeleteAllLinks()); }, "DELETE",
       kPrefix + "links/_all"},
      {"discard all invites", [](GraphService& s) { return Ended(s.DiscardAllInvites()); }, "DELETE",
       kPrefix + "invites/_all"},
      {"delete all bonds", [](GraphService& s) { return Ended(s.DeleteAllBonds()); }, "DELETE",
       kPrefix + "bonds/_all"},
      {"unblock all", [](GraphService& s) { return Ended(s.UnblockAllPlayers()); }, "DELETE",
       kPrefix + "blocks/_all"},
      {"unblock one", [](GraphService& s) { return Ended(s.UnblockPlayer(kOther)); }, "DELETE",
       kPrefix + "blocks?to=app-1,7"},
      {"mark links viewed", [](GraphService& s) { return Ended(s.MarkLinksAsViewed()); }, "PUT",
       kPrefix + "links/view"},
      {"mark bond viewed",
       [](GraphService& s) { return Ended(s.MarkBondAsViewed(kOther, BondType::Friend)); }, "PUT",
       kPrefix + "bonds/view?from=app-1,7&type=friend"},
      {"mark invites viewed", [](GraphService& s) { return Ended(s.MarkInvitesAsViewed()); }, "PUT",
       kPrefix + "invites/view"},
      {"blocked players", [](GraphService& s) { return Ended(s.GetBlockedPlayers()); }, "GET",
       kPrefix + "blocks"},
      {"create links", [](GraphService& s) { return Ended(s.CreateLink(kOther, LinkType::Follow)); }, "PUT",
       kPrefix + "links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.call(*service_));
    EXPECT_EQ(LastRequest().method, c.method);
    EXPECT_EQ(LastRequest().target, c.target);
  }
}

TEST_F(GraphServiceTest, FailedChecksAnswerAtOnceWithoutARequest) {
  SignIn();
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"attributes without namespace",
       [this] {
         GetLinksFilter filter;
         filter.SetNameAdditionAttributes(std::vector<std::string>{"title"});
         ExpectRefused(service_->GetLinks(&filter), "Filter is null or non-null filter is valid.");
       }},
      {"invites of a target with user auth",
       [this] { ExpectRefused(service_->GetInvites(kOther), "serviceClient has internal auth."); }},
      {"delete links without filter",
       [this] {
         ExpectRefused(service_->DeleteLinks(static_cast<const LinkDeletionFilter*>(nullptr)),
                       "Filter is not null and valid.");
       }},
      {"delete bonds without filter",
       [this] {
         ExpectRefused(service_->DeleteBonds(static_cast<const BondDeletionFilter*>(nullptr)),
                       "Filter is not null and valid.");
       }},
      {"invite only self",
       [this] {
         ExpectRefused(service_->SendInvites({kMe}, BondType::Friend),
                       "Request object collect is neither null nor empty.");
         EXPECT_EQ(CountLogs("Cannot invite self. Removing request object from list."), 1u);
       }},
      {"link request without type",
       [this] {
         const TypedRequests requests{
             {std::string("app-1"), kOther, LinkType::Follow},
             {std::string("app-1"), Pid(std::int64_t{8}), std::optional<std::string>()}};
         ExpectRefused(service_->CreateLinks(requests), "requestObject.Type");
       }},
      {"mark link to self viewed",
       [this] {
         ExpectRefused(service_->MarkLinkAsViewed(kMe, LinkType::Follow),
                       "Cannot mark link to self (which cannot exist) as viewed.");
       }},
      {"deletion narrowed only by an unsent setting",
       [this] {
         LinkDeletionFilter filter;
         filter.SetTypes(std::vector<LinkType>{LinkType::Follow});
         filter.SetViewed(ViewedStatus::Viewed);
         ExpectRefused(service_->DeleteLinks(&filter), "Deletion filter names the players");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    c.call();
  }
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(GraphServiceTest, LinksAcceptEitherAuthorisationForATarget) {
  SignIn();
  Run(Ended(service_->GetLinks(Pid(std::int64_t{99}))));
  EXPECT_EQ(LastRequest().target, "/graph/v1.1/app/app-1/player/99/links");
  client_->SetSession(nullptr);
  ExpectRefused(service_->GetLinks(), "serviceClient has user or internal auth.");
}

TEST_F(GraphServiceTest, RepliesBecomeResultsOrErrors) {
  SignIn();
  struct Case {
    const char* name;
    TestReply reply;
    bool success;
    GraphServiceError code;
    const char* message;
  };
  const Case cases[] = {
      {"status 0", Reply(Hits("")), true, {}, ""},
      {"status 2", Reply(R"({"status":2,"data":{"label":"l","total":0}})"), true, {}, ""},
      {"known code", Reply(R"({"status":1,"error":{"code":4,"message":"none here"}})"), false,
       GraphServiceError::NoHits, "none here"},
      {"code 0", Reply(R"({"status":1,"error":{"code":0,"message":"x"}})"), false, GraphServiceError::Unknown,
       "[Unknown Error Code: 0] x"},
      {"unknown code", Reply(R"({"status":1,"error":{"code":9,"message":"x"}})"), false,
       GraphServiceError::Unknown, "[Unknown Error Code: -9] x"},
      {"unreadable data", Reply(R"({"status":0,"data":{"label":"l"}})"), false, GraphServiceError::Unknown,
       "An exception occured while parsing the response."},
      {"http failure", Reply("{}", 500), false, GraphServiceError::Unknown, "Unknown."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    reply_ = c.reply;
    const BondsResult result = Run(service_->GetBonds());
    ASSERT_EQ(result.IsSuccessful(), c.success);
    if (c.success) continue;
    EXPECT_EQ(result.ErrorInfo()->Error(), c.code);
    EXPECT_EQ(result.ErrorInfo()->Message(), c.message);
    if (std::string(c.name) == "unknown code") {
      EXPECT_EQ(CountLogs("Received error with unknown code: -9. Defaulting to GraphServiceError.Unknown."),
                1u);
    }
  }
}

TEST_F(GraphServiceTest, AReplyWithoutStatusFaultsTheTask) {
  SignIn();
  reply_ = Reply(R"({"data":{}})");
  const auto task = service_->GetBonds();
  Run(Ended(task));
  EXPECT_TRUE(task.IsFaulted());
  task.MarkExceptionObserved();
}

TEST_F(GraphServiceTest, NoResponseIsAnInternalError) {
  SignIn();
  reply_ = TestReply{200, "", {}, std::chrono::milliseconds(0), true};
  const auto result = Run(service_->GetBlockedPlayers());
  ASSERT_FALSE(result.IsSuccessful());
  EXPECT_EQ(result.ErrorInfo()->Error(), GraphServiceError::InternalError);
  EXPECT_EQ(result.ErrorInfo()->Message(), "No response.");
  EXPECT_NE(result.ErrorInfo()->InnerError(), nullptr);
}

TEST_F(GraphServiceTest, SingleItemOperationsTakeTheFirstHit) {
  SignIn();
  reply_ = Reply(Hits("", 0));
  const auto none = Run(service_->MarkInviteAsViewed(kOther, BondType::Friend));
  ASSERT_FALSE(none.IsSuccessful());
  EXPECT_EQ(none.ErrorInfo(), GraphService::NoHitsErrorInfo());
  EXPECT_EQ(none.ErrorInfo()->Message(), "Request was successful, but no hits were returned.");

  reply_ = Reply(Hits(R"({"status":1,"error":{"code":2,"message":"busy"}})"));
  const auto blocked = Run(service_->BlockPlayer(kOther));
  ASSERT_FALSE(blocked.IsSuccessful());
  EXPECT_EQ(blocked.Label(), "lbl");
  EXPECT_EQ(blocked.Total(), 1);
  EXPECT_EQ(blocked.ErrorInfo()->Error(), GraphServiceError::InternalError);
  EXPECT_EQ(blocked.ErrorInfo()->Message(), "busy");

  reply_ = Reply(Hits(R"({"playerId":"8","appId":"app-1","created":3})"));
  const auto missing = Run(service_->UnblockPlayer(kOther));
  ASSERT_FALSE(missing.IsSuccessful());
  EXPECT_EQ(missing.ErrorInfo()->Error(), GraphServiceError::PlayerIdNotFound);
  EXPECT_EQ(missing.Label(), "lbl");

  reply_ = Reply(Hits(R"({"status":0,"data":{"phase":"bonded"}})"));
  const auto sent = Run(service_->SendInvite(kOther, BondType::Friend));
  ASSERT_TRUE(sent.IsSuccessful());
  EXPECT_EQ(sent.Hit(), InviteState::Bonded);
}

TEST_F(GraphServiceTest, BulkBodiesLeaveTheTargetOut) {
  SignIn();
  reply_ = Reply(Hits(R"({"status":0},{"status":1,"error":{"code":3,"message":"who"}})", 2));
  const auto result = Run(service_->BlockPlayers(PidList{kOther, kMe, Pid(std::int64_t{8})}));
  EXPECT_EQ(LastRequest().method, "PUT");
  EXPECT_EQ(LastRequest().body, R"([{"appId":"app-1","playerId":"7"},{"appId":"app-1","playerId":"8"}])");
  EXPECT_EQ(CountLogs("Cannot block self. Removing request object from list."), 1u);
  ASSERT_TRUE(result.IsSuccessful());
  ASSERT_EQ(result.Hits().size(), 2u);
  EXPECT_TRUE(result.Hits()[0].IsSuccessful());
  EXPECT_EQ(result.Hits()[1].ErrorInfo()->Error(), GraphServiceError::PlayerIdNotFound);
}

TEST_F(GraphServiceTest, CombinedLinksSplitByDirection) {
  SignIn();
  reply_ =
      Reply(Hits(R"({"to":{"playerId":"42"},"from":{"playerId":"7"},"type":"follow","created":1,"viewed":5},
                        {"to":{"playerId":"9"},"from":{"playerId":"42"},"type":"game.rival","created":2})",
                 2));
  const auto result = Run(service_->GetLinks());
  ASSERT_TRUE(result.IsSuccessful());
  ASSERT_EQ(result.IncomingLinks().size(), 1u);
  EXPECT_EQ(result.IncomingLinks()[0].From(), kOther);
  EXPECT_TRUE(result.IncomingLinks()[0].Viewed());
  ASSERT_EQ(result.OutgoingLinks().size(), 1u);
  EXPECT_EQ(result.OutgoingLinks()[0].To(), Pid(std::int64_t{9}));
  EXPECT_EQ(result.OutgoingLinks()[0].Type().ToString(), "game.rival");
}

}  // namespace
}  // namespace kavrik::kit::graph
