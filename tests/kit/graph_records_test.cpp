#include <gtest/gtest.h>

#include <string>

#include "core/json/json.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "kit/graph/graph_filters.h"
#include "kit/graph/graph_internal_utils.h"
#include "kit/graph/graph_reply_reader.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::graph {
namespace {

using Utils = GraphInternalUtils;

core::JsonObject Obj(const std::string& text) {
  return *core::Json::Deserialize(text).GetIf<core::JsonObject>();
}

class GraphRecordsTest : public testing::KitLogTest {};

TEST_F(GraphRecordsTest, ParseAcceptsReservedAndNamespacedTypesOnly) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    const char* expected;  // nullptr: throws
    const char* error;
  };
  const Case cases[] = {
      {"reserved", "follow", "follow", nullptr},
      {"reserved word in other case", "Follow", nullptr,
       "Provided type Follow is neither a reserved type nor a properly namespaced custom type."},
      {"namespaced", "game.rival", "game.rival", nullptr},
      {"searched, not matched whole", " game.rival", " game.rival", nullptr},
      {"no dot", "rival", nullptr,
       "Provided type rival is neither a reserved type nor a properly namespaced custom type."},
      {"empty", "", nullptr, "Type in string form must not be null or empty."},
      {"null", std::nullopt, nullptr, "Type in string form must not be null or empty."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected != nullptr) {
      EXPECT_EQ(LinkType::Parse(c.text).ToString(), c.expected);
      continue;
    }
    try {
      LinkType::Parse(c.text);
      ADD_FAILURE() << "no exception";
    } catch (const core::Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  EXPECT_EQ(LinkType::Parse("follow"), LinkType::Follow);
  EXPECT_EQ(BondType::Parse("family"), BondType::Family);
  EXPECT_THROW(BondType::Parse("follow"), core::FormatException);  // reserved for links only
  EXPECT_THROW(BondType::Parse(""), core::ArgumentException);
}

TEST_F(GraphRecordsTest, TypesCompareByExactText) {
  EXPECT_EQ(BondType(std::string("friend")), BondType::Friend);
  EXPECT_NE(BondType(std::string("Friend")), BondType::Friend);
  const LinkType custom("game", "rival");
  EXPECT_EQ(custom.ToString(), "game.rival");
  EXPECT_EQ(CountLogs("Precondition Failed!"), 0u);
  const LinkType broken("", "rival");
  EXPECT_EQ(broken.ToString(), ".rival");
  EXPECT_EQ(CountLogs("Custom type is valid."), 1u);
}

TEST_F(GraphRecordsTest, BondIsReadRelativeToTheAskingPlayer) {
  const auto hit =
      Obj(R"({"type":"friend","to":{"playerId":"42"},"from":{"playerId":7},"created":100,"viewed":0})");
  const Bond asked = Utils::CreateBondFromJson(hit, Pid(std::int64_t{42}));
  EXPECT_EQ(asked.With(), Pid(std::int64_t{7}));
  EXPECT_FALSE(asked.Viewed());
  EXPECT_EQ(core::TimeUtil::DateTimeToTimestamp(asked.CreatedTime()), 100);
  EXPECT_EQ(Utils::CreateBondFromJson(hit, Pid(std::int64_t{7})).With(), Pid(std::int64_t{42}));
  EXPECT_THROW(Utils::CreateBondFromJson(Obj(R"({"type":"friend","to":{"playerId":"42"},"created":1})"),
                                         Pid(std::int64_t{42})),
               core::KeyNotFoundException);
}

TEST_F(GraphRecordsTest, ViewedTimeNeedsAPositiveInstant) {
  const char* base = R"({"type":"friend","from":{"playerId":"5"},"created":10)";
  EXPECT_FALSE(Utils::CreateIncomingInviteFromJson(Obj(std::string(base) + R"(,"viewed":0})")).Viewed());
  EXPECT_FALSE(Utils::CreateIncomingInviteFromJson(Obj(std::string(base) + "}")).Viewed());
  const auto viewed = Utils::CreateIncomingInviteFromJson(Obj(std::string(base) + R"(,"viewed":20})"));
  ASSERT_TRUE(viewed.Viewed());
  EXPECT_EQ(core::TimeUtil::DateTimeToTimestamp(*viewed.ViewedTime()), 20);
  EXPECT_THROW(
      Utils::CreateIncomingInviteFromJson(Obj(R"({"type":"friend","from":{"playerId":"x"},"created":1})")),
      core::FormatException);
}

TEST_F(GraphRecordsTest, PresenceStatusReading) {
  struct Case {
    const char* status;
    PresenceStatus expected;
    const char* warning;
  };
  const Case cases[] = {
      {"online", PresenceStatus::Online, nullptr},
      {"Offline", PresenceStatus::Offline, nullptr},
      {"o", PresenceStatus::Unknown, "Encountered presence status with a seemingly invalid format: o."},
      {"away", PresenceStatus::Unknown, "Encountered unrecognized presence status: away."},
      {"ONLINE", PresenceStatus::Unknown, "Encountered unrecognized presence status: ONLINE."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    capture_->Clear();
    EXPECT_EQ(Utils::ParsePresenceStatusFromJson(Obj(std::string(R"({"status":")") + c.status + "\"}")),
              c.expected);
    if (c.warning != nullptr) {
      EXPECT_EQ(CountLogs(c.warning), 1u);
    }
  }
}

TEST_F(GraphRecordsTest, AdditionsKeepStringAttributesAndRejectDuplicates) {
  const auto data = Obj(R"({"additions":[
      {"type":"name","appId":"a","playerId":"5","data":{"data":{"namespace":"ns","name":"Ann",
        "attributes":{"title":"Sir","level":3}}}},
      {"type":"presence","appId":"a","playerId":"5","data":{"status":"online"}},
      {"type":"badge","appId":"a","playerId":"6","data":{}}]})");
  const Additions additions = Utils::CreateAdditionsDictionaries(data);
  ASSERT_TRUE(additions.names && additions.presences);
  const NameAddition& name = additions.names->at(Pid(std::int64_t{5}));
  EXPECT_EQ(name.Name(), "Ann");
  EXPECT_EQ(name.AttributesMap(), (NameAddition::Attributes{{"title", "Sir"}}));
  EXPECT_EQ(additions.presences->at(Pid(std::int64_t{5})).Status(), PresenceStatus::Online);
  EXPECT_EQ(CountLogs("Encountered unrecognized addition type: badge. Ignoring this entry."), 1u);

  EXPECT_FALSE(Utils::CreateAdditionsDictionaries(Obj("{}")).names.has_value());
  const auto twice = Obj(R"({"additions":[
      {"type":"presence","appId":"a","playerId":"5","data":{"status":"online"}},
      {"type":"presence","appId":"a","playerId":"5","data":{"status":"offline"}}]})");
  EXPECT_THROW(Utils::CreateAdditionsDictionaries(twice), core::ArgumentException);
}

TEST_F(GraphRecordsTest, RecordChecksLeaveFieldsUnset) {
  const Block block(std::string(), Pid(std::int64_t{3}),
                    core::TimeUtil::TimestampToDateTime(std::int64_t{9}));
  EXPECT_FALSE(block.AppId().has_value());
  EXPECT_EQ(block.PlayerId(), Pid());
  EXPECT_EQ(core::TimeUtil::DateTimeToTimestamp(block.CreatedTime()), 9);
  const NameAddition name(std::string("a"), Pid(std::int64_t{3}), std::string("ns"), std::string(),
                          NameAddition::Attributes{});
  EXPECT_FALSE(name.Namespace().has_value());
  EXPECT_EQ(name.AppId(), "a");
  EXPECT_EQ(CountLogs("appId is neither null nor empty"), 1u);
  EXPECT_EQ(CountLogs("name is neither null nor empty"), 1u);
}

TEST_F(GraphRecordsTest, RequestObjectsWriteAppAndPlayerAsText) {
  const TypedPlayerRequestObject typed(std::string("app"), Pid(std::int64_t{12}), BondType::Friend);
  EXPECT_EQ(core::Json::Serialize(core::JsonValue(Utils::TypedPlayerRequestObjectToDictionary(typed))),
            R"({"appId":"app","playerId":"12","type":"friend"})");
}

TEST_F(GraphRecordsTest, NotificationTypesMatchExactly) {
  EXPECT_EQ(Utils::StringToNotificationType("invite.canceled"), NotificationType::InviteCanceled);
  EXPECT_EQ(Utils::StringToNotificationType("presence"), NotificationType::Presence);
  EXPECT_EQ(Utils::StringToNotificationType("Link.Created"), NotificationType::Unknown);
  EXPECT_EQ(Utils::StringToNotificationType(std::nullopt), NotificationType::Unknown);
}

// --- replies ---

TEST_F(GraphRecordsTest, CombinedInvitesNeedTheirViewedValue) {
  const Pid me(std::int64_t{42});
  const auto reply = Obj(R"({"status":0,"data":{"label":"l","total":2,"hits":[
      {"to":{"playerId":"42"},"from":{"playerId":"5"},"type":"friend","created":1,"viewed":-1},
      {"to":{"playerId":"6"},"from":{"playerId":"42"},"type":"family","created":2}]}})");
  const auto result = GraphReplyReader::CreateCombinedInvitesResultFromJson(reply, me);
  ASSERT_EQ(result.IncomingInvites().size(), 1u);
  EXPECT_FALSE(result.IncomingInvites()[0].Viewed());
  EXPECT_EQ(result.IncomingInvites()[0].From(), Pid(std::int64_t{5}));
  ASSERT_EQ(result.OutgoingInvites().size(), 1u);
  EXPECT_EQ(result.OutgoingInvites()[0].To(), Pid(std::int64_t{6}));
  EXPECT_EQ(result.Label(), "l");
  EXPECT_EQ(result.Total(), 2);
  EXPECT_FALSE(result.NameAdditions().has_value());

  const auto noViewed = Obj(R"({"data":{"label":"l","total":1,"hits":[
      {"to":{"playerId":"42"},"from":{"playerId":"5"},"type":"friend","created":1}]}})");
  EXPECT_THROW(GraphReplyReader::CreateCombinedInvitesResultFromJson(noViewed, me),
               core::KeyNotFoundException);
}

TEST_F(GraphRecordsTest, SendInviteHitsReadPhaseOrError) {
  const auto reply = Obj(R"({"data":{"label":"l","total":3,"hits":[
      {"status":0,"data":{"phase":"pending"}},{"status":0,"data":{"phase":"expired"}},
      {"status":1,"error":{"code":3,"message":"nope"}}]}})");
  const auto result = GraphReplyReader::CreateSendInvitesResultFromJson(reply);
  ASSERT_EQ(result.Hits().size(), 3u);
  EXPECT_EQ(result.Hits()[0].Data(), InviteState::Pending);
  EXPECT_EQ(result.Hits()[1].Data(), InviteState::Unknown);
  ASSERT_FALSE(result.Hits()[2].IsSuccessful());
  EXPECT_EQ(result.Hits()[2].ErrorInfo()->Error(), GraphServiceError::PlayerIdNotFound);
  EXPECT_EQ(result.Hits()[2].ErrorInfo()->Message(), "nope");
}

TEST_F(GraphRecordsTest, FailedResultsKeepWhatTheyWereGiven) {
  const SendInvitesResult refused(GraphServiceError::InternalError, "down");
  ASSERT_FALSE(refused.IsSuccessful());
  EXPECT_EQ(refused.ErrorInfo()->Message(), "down");
  EXPECT_FALSE(refused.Label().has_value());
  EXPECT_EQ(refused.Total(), 0);
  const BlockDatumResult kept(std::string("l"), 4,
                              std::make_shared<GraphErrorInfo>(GraphServiceError::NoHits));
  ASSERT_FALSE(kept.IsSuccessful());
  EXPECT_EQ(kept.Label(), "l");
  EXPECT_EQ(kept.Total(), 4);
}

TEST_F(GraphRecordsTest, BlockedPlayersAreKeyedByPlayer) {
  const auto reply = Obj(R"({"data":{"label":"l","total":1,"hits":[
      {"playerId":"9","appId":"a","created":5}],"additions":[]}})");
  const auto result = GraphReplyReader::CreateBlockDataResultFromJson(reply);
  ASSERT_EQ(result.Hits().count(Pid(std::int64_t{9})), 1u);
  EXPECT_TRUE(result.NameAdditions().has_value());
  EXPECT_TRUE(result.NameAdditions()->empty());
  const auto twice = Obj(R"({"data":{"label":"l","total":2,"hits":[
      {"playerId":"9","appId":"a","created":5},{"playerId":9,"appId":"a","created":6}]}})");
  EXPECT_THROW(GraphReplyReader::CreateBlockDataResultFromJson(twice), core::ArgumentException);
  EXPECT_THROW(GraphReplyReader::CreateBlockDataResultFromJson(Obj(R"({"data":{"label":"l","total":0}})")),
               core::KeyNotFoundException);
}

}  // namespace
}  // namespace kavrik::kit::graph
