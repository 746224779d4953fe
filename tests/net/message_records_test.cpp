// The helpers that the messages and records define on themselves, their codes, and their JSON
// renderings for log lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/protocol/codes.h"
#include "net/protocol/composite.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/message_json.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"

namespace kavrik::net::protocol {
namespace {

TEST(MessageRecordsTest, LegalStatusPutsMandatoryBeforeOptional) {
  struct Case {
    bool mandatoryTos, mandatoryPp, optionalTos, optionalPp;
    LegalStatus expected;
  };
  // The first case sets both optional flags next to a mandatory one, and the mandatory one wins.
  // The others show that either flag of a pair is enough, and that no flag at all gives None.
  const Case cases[] = {
      {true, false, true, true, LegalStatus::Mandatory},  {false, true, false, false, LegalStatus::Mandatory},
      {false, false, false, true, LegalStatus::Optional}, {false, false, true, false, LegalStatus::Optional},
      {false, false, false, false, LegalStatus::None},
  };
  for (const auto& c : cases) {
    LegalUserPrint legal;
    legal.MandatoryTosVersionUpdated = c.mandatoryTos;
    legal.MandatoryPpVersionUpdated = c.mandatoryPp;
    legal.OptionalTosVersionUpdated = c.optionalTos;
    legal.OptionalPpVersionUpdated = c.optionalPp;
    EXPECT_EQ(legal.LegalStatus(), c.expected);
  }
}

TEST(MessageRecordsTest, TableInfoFormattedClassAndShallowCopy) {
  TableInfo table;
  table.JackpotAmount = 5000;
  table.Pot = 1200;
  table.TotalRound = 14;
  table.RemainingTimeToResetJackpot = 3600;
  table.Users = MakeList<Record<GameUser>>({std::make_shared<GameUser>(), std::make_shared<GameUser>(),
                                            std::make_shared<GameUser>(), std::make_shared<GameUser>()});
  table.Trump = std::make_shared<ServerCard>();
  // The parts are jackpot, pot, total round, number of users and remaining time. The fourth is a
  // count taken from the list, here 4; a table whose users were never set prints 0 there.
  EXPECT_EQ(table.GetFormattedClass(), "5000:1200:14:4:3600");
  EXPECT_EQ(TableInfo().GetFormattedClass(), "0:0:0:0:0");

  const auto copy = table.ShallowCopy();
  // The list and the card are shared between the two tables, while plain numbers are copied.
  // Changing the copy's pot leaves 1200 in the original, but removing a user through the copy
  // shortens the original's list from 4 to 3 as well.
  EXPECT_EQ(copy->Users, table.Users);
  EXPECT_EQ(copy->Trump, table.Trump);
  copy->Pot = 1;
  copy->Users->pop_back();
  EXPECT_EQ(table.Pot, 1200);
  EXPECT_EQ(table.Users->size(), 3u);
}

TEST(MessageRecordsTest, CompositesWalkTheirPartsInOrder) {
  CompositeResponse composite;
  EXPECT_EQ(composite.Code, ResponseCode::Composite);
  ASSERT_NE(composite.Responses, nullptr);
  EXPECT_TRUE(composite.Parts().empty());
  composite.Add(std::make_shared<PingResponse>());
  // A null part is kept in its place rather than dropped, so code that walks a composite must
  // check each part before using it.
  composite.Add(nullptr);
  composite.Add(std::make_shared<QuickPlayResponse>());
  std::vector<std::string> types;
  for (const auto& part : composite) types.push_back(part ? std::string(part->Type) : "absent");
  EXPECT_EQ(types, (std::vector<std::string>{"PingResponse", "absent", "QuickPlayResponse"}));

  CompositeRequest requests;
  // An absent list counts as empty when it is walked, and Add creates the list when there is none.
  requests.Requests = nullptr;
  EXPECT_EQ(requests.begin(), requests.end());
  requests.Add(std::make_shared<PingRequest>());
  ASSERT_EQ(requests.Parts().size(), 1u);
  EXPECT_EQ(requests.Parts()[0]->Code, RequestCode::Ping);
}

TEST(MessageRecordsTest, CodesHaveEveryMemberWithTheTabledNames) {
  // The names cover more than the message classes: code 1037 is named in both directions, yet
  // neither union table in message_union_test.cpp has a class for it.
  EXPECT_EQ(kRequestCodeNames.Entries().size(), 41u);
  EXPECT_EQ(kResponseCodeNames.Entries().size(), 76u);
  struct Case {
    std::int32_t number;
    std::string_view name;
  };
  // A code's name cannot be derived from its class: 1072 is SoftReconnect here, while the request
  // class is spelled SofReconnectRequest.
  const Case requestCases[] = {{1072, "SoftReconnect"},
                               {3010, "UserGameStatistics"},
                               {1037, "QoSPingReply"},
                               {1999, "Ping"},
                               {4999, "Composite"}};
  for (const auto& c : requestCases) EXPECT_EQ(ToString(static_cast<RequestCode>(c.number)), c.name);
  // Some response names end in "Response" and others do not, and 1005 is PlayerJoined although its
  // class is PlayerJoinResponse. Text that depends on these names must take them from the table.
  const Case responseCases[] = {{1005, "PlayerJoined"},
                                {1012, "TableTypesOutput"},
                                {1035, "ServerRestartNotification"},
                                {1036, "KickUserWhoDoesNotHaveEnoughChipsResponse"},
                                {1041, "SitToPositionResponse"},
                                {1081, "LeaveTableToJoinSimilarOneResponse"},
                                {2003, "EarnedExperienceDuringBonusResponse"},
                                {1037, "QoSPingReply"},
                                {4014, "GetChatEmoji"}};
  for (const auto& c : responseCases) EXPECT_EQ(ToString(static_cast<ResponseCode>(c.number)), c.name);
}

TEST(MessageRecordsTest, ResponsesKnowTheirTypeAndSuccess) {
  KickUserWhoDoesNotHaveEnoughChipsResponse kicked;
  EXPECT_EQ(kicked.Type, "KickUserWhoDoesNotHaveEnoughChipsResponse");
  EXPECT_EQ(kicked.Code, ResponseCode::KickUserWhoDoesNotHaveEnoughChipsResponse);
  EXPECT_TRUE(kicked.Success());
  // Success depends on the error code: 0 means success, and 1 is already enough to make it false.
  kicked.ErrorCode = 1;
  EXPECT_FALSE(kicked.Success());
  EXPECT_EQ(ReconnectTableResponse().Type, "ReconnectTableResponse");
  EXPECT_EQ(ReconnectTableResponse().Code, ResponseCode::ReconnectTable);
  EXPECT_EQ(PracticeInfo(true, 3, 2), PracticeInfo(true, 3, 2));
  // The third constructor argument is the trial number; the second, 3, would show up here if the
  // two were swapped.
  EXPECT_EQ(PracticeInfo(true, 3, 2).FirstTimeUserTrialNo(), 2);
}

TEST(MessageRecordsTest, JsonRenderingHidesTheLoginToken) {
  AuthenticateRequest request;
  request.Token = "secret-game-token";
  request.DeviceType = "Android";
  request.BuildNumber = 345;
  request.ClientId = -1;
  // A token that is set appears as three asterisks, while one that is not set appears as null
  // below. A log thus still tells whether a token was present without showing it.
  EXPECT_EQ(ToJson(request),
            R"({"Code":1000,"Token":"***","DeviceType":"Android","BuildNumber":345,"ClientId":-1})");
  EXPECT_EQ(ToJson(AuthenticateRequest()),
            R"({"Code":1000,"Token":null,"DeviceType":null,"BuildNumber":0,"ClientId":0})");
}

TEST(MessageRecordsTest, JsonRenderingOfResponsesAndNestedRecords) {
  PingResponse ping;
  ping.Time = 5;
  EXPECT_EQ(ToJson(ping), R"({"Type":"PingResponse","Code":1999,"Time":5,"ErrorCode":0})");

  JackpotWinnerAsADealerOutputResponse dealer;
  dealer.Trump = std::make_shared<ServerCard>();
  dealer.Trump->Id = 13;
  // The members common to all responses come first, then the message's own. An absent record is
  // written as null, and a nested record such as the card has no Type or Code of its own.
  EXPECT_EQ(ToJson(dealer),
            R"({"Type":"JackpotWinnerAsADealerOutputResponse","Code":1038,"Time":0,"ErrorCode":0,)"
            R"("GameUser":null,"UpdatedJackpotAmount":0,"Trump":{"Id":13}})");

  CompositeResponse composite;
  composite.Add(std::make_shared<QuickPlayResponse>());
  composite.Add(nullptr);
  // Parts of a composite are rendered as complete messages with their own Type and Code, and a
  // null part keeps its position as null.
  EXPECT_EQ(ToJson(composite),
            R"({"Type":"CompositeResponse","Code":4999,"Time":0,"ErrorCode":0,"Responses":[)"
            R"({"Type":"QuickPlayResponse","Code":1001,"Time":0,"ErrorCode":0},null]})");
}

}  // namespace
}  // namespace kavrik::net::protocol
