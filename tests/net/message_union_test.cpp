// The two unions: each key maps to its class exactly as the protocol's tables say, and every kind
// round-trips to an equal object.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/util/type_name.h"
#include "net/protocol/byte_serializer.h"
#include "net/protocol/composite.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/message_union.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "tests/net/protocol_test_util.h"

namespace kavrik::net::protocol {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::Hex;
using testing::Text;
using testing::TypeList;

// One row of the expected tables. The names are views of string literals, which live as long as
// the program, so the tables can be constants.
struct KeyName {
  std::int32_t key;
  std::string_view className;
};

// The request table of the protocol.
constexpr KeyName kRequestTable[] = {
    {1000, "AuthenticateRequest"},
    {1001, "QuickPlayRequest"},
    {1002, "JoinTableRequest"},
    {1003, "CheckOrFoldRequest"},
    {1011, "DiscardCardRequest"},
    {1012, "TableTypesOutputRequest"},
    {1016, "ThrowCardRequest"},
    {1017, "LeaveTableRequest"},
    {1020, "FillWithBotRequest"},
    {1021, "DestroyTableRequest"},
    {1025, "SignTosRequest"},
    {1026, "SignPpRequest"},
    {1039, "FetchUserProfileRequest"},
    {1040, "StandFromPositionRequest"},
    {1041, "SitToPositionRequest"},
    {1042, "FetchRewardCenterInfoRequest"},
    {1044, "TakeRewardRequest"},
    {1045, "FetchBuyInInfoRequest"},
    {1052, "UserLevelInfoRequest"},
    {1053, "JackpotInformationOutputRequest"},
    {1071, "FetchGameStateRequest"},
    {1072, "SofReconnectRequest"},
    {1080, "JoinSimilarTableRequest"},
    {1999, "PingRequest"},
    {2001, "UpdateGameOptionsRequest"},
    {2003, "EarnedExperienceDuringBonusRequest"},
    {3010, "GameStatisticsRequest"},
    {3100, "VaultRewardIsTakenRequest"},
    {4001, "WelcomeEventStartRequest"},
    {4005, "WelcomeEventFetchUserRequest"},
    {4006, "FetchAllGiftsRequest"},
    {4007, "SendGiftRequest"},
    {4008, "SetBlockGiftsRequest"},
    {4009, "SetVariantRequest"},
    {4010, "HighLowBetIsAvailableRequest"},
    {4011, "HighLowBetStartRequest"},
    {4012, "HighLowBetPlayRequest"},
    {4013, "SendChatMessageRequest"},
    {4014, "SendChatEmojiRequest"},
    {4999, "CompositeRequest"},
};

// The response table of the protocol.
constexpr KeyName kResponseTable[] = {
    {1000, "AuthenticateResponse"},
    {1001, "QuickPlayResponse"},
    {1002, "JoinTableResponse"},
    {1003, "CheckOrFoldResponse"},
    {1004, "GameCountDownResponse"},
    {1005, "PlayerJoinResponse"},
    {1006, "GameStartResponse"},
    {1007, "StartDiscardResponse"},
    {1008, "PlayerHandResponse"},
    {1009, "DealerPositionResponse"},
    {1010, "UserInfoUpdateResponse"},
    {1012, "TableTypesOutputInfoResponse"},
    {1013, "RoundEndResponse"},
    {1015, "TurnInfoResponse"},
    {1016, "ThrownCardResponse"},
    {1017, "LeaveTableResponse"},
    {1018, "TrumpInfoResponse"},
    {1019, "TurnResultResponse"},
    {1022, "ThrowableCardsResponse"},
    {1023, "ReconnectTableResponse"},
    {1024, "UserHandUpdateResponse"},
    {1025, "SignTosResponse"},
    {1026, "SignPpResponse"},
    {1028, "KickUserFromTableResponse"},
    {1030, "CheckOrFoldDecisionsResponse"},
    {1031, "CardDiscardDecisionsResponse"},
    {1033, "JackpotWinnerResponse"},
    {1034, "JackpotResetResponse"},
    {1035, "ServerRestartResponse"},
    {1036, "KickUserWhoDoesNotHaveEnoughChipsResponse"},
    {1038, "JackpotWinnerAsADealerOutputResponse"},
    {1039, "FetchUserProfileResponse"},
    {1040, "StandFromPositionResponse"},
    {1041, "SitToPositionResponse"},
    {1042, "RewardCenterOutputResponse"},
    {1043, "LevelUpResponse"},
    {1044, "LevelRewardIsTakenResponse"},
    {1045, "FetchBuyInInfoResponse"},
    {1051, "ExceededPotAmountResponse"},
    {1052, "UserLevelInfoResponse"},
    {1053, "JackpotInformationOutputResponse"},
    {1054, "ChipChangeForMyUserResponse"},
    {1070, "StartHandDistributionResponse"},
    {1071, "FetchGameStateResponse"},
    {1072, "SoftReconnectResponse"},
    {1080, "JoinSimilarTableResponse"},
    {1081, "LeaveTableToJoinSimilarOneResponse"},
    {1086, "ReconnectedOnCheckOrFoldResponse"},
    {1999, "PingResponse"},
    {2001, "UpdateGameOptionsResponse"},
    {2002, "UpdateTicketsResponse"},
    {2003, "EarnedExperienceDuringBonusResponse"},
    {3000, "ForceMobileUpdateResponse"},
    {3001, "OptionalMobileUpdateResponse"},
    {3002, "FirstTimeGameplayResponse"},
    {3003, "CheckOrFoldDecisionResponse"},
    {3004, "CardDiscardDecisionResponse"},
    {3010, "UserGameStatisticsResponse"},
    {3100, "VaultRewardIsTakenResponse"},
    {4000, "RecommendedCardsToDiscardResponse"},
    {4001, "WelcomeEventStartResponse"},
    {4002, "WelcomeEventIsOverResponse"},
    {4003, "WelcomeEventProgressUpdatedResponse"},
    {4004, "WelcomeEventRewardResponse"},
    {4005, "WelcomeEventFetchUserResponse"},
    {4006, "FetchAllGiftsResponse"},
    {4007, "SentGiftsResponse"},
    {4008, "GiftBlockPreferenceUpdatedResponse"},
    {4009, "SetVariantResponse"},
    {4010, "HighLowBetIsAvailableResponse"},
    {4011, "HighLowBetStartResponse"},
    {4012, "HighLowBetPlayResponse"},
    {4013, "GetChatMessageResponse"},
    {4014, "GetChatEmojiResponse"},
    {4999, "CompositeResponse"},
};

using AllRequests =
    TypeList<AuthenticateRequest, QuickPlayRequest, JoinTableRequest, CheckOrFoldRequest, DiscardCardRequest,
             TableTypesOutputRequest, ThrowCardRequest, LeaveTableRequest, FillWithBotRequest,
             DestroyTableRequest, SignTosRequest, SignPpRequest, FetchUserProfileRequest,
             StandFromPositionRequest, SitToPositionRequest, FetchRewardCenterInfoRequest, TakeRewardRequest,
             FetchBuyInInfoRequest, UserLevelInfoRequest, JackpotInformationOutputRequest,
             FetchGameStateRequest, SofReconnectRequest, JoinSimilarTableRequest, PingRequest,
             UpdateGameOptionsRequest, EarnedExperienceDuringBonusRequest, GameStatisticsRequest,
             VaultRewardIsTakenRequest, WelcomeEventStartRequest, WelcomeEventFetchUserRequest,
             FetchAllGiftsRequest, SendGiftRequest, SetBlockGiftsRequest, SetVariantRequest,
             HighLowBetIsAvailableRequest, HighLowBetStartRequest, HighLowBetPlayRequest,
             SendChatMessageRequest, SendChatEmojiRequest, CompositeRequest>;

using AllResponses = TypeList<
    // Session and account.
    AuthenticateResponse, PingResponse, SoftReconnectResponse, ServerRestartResponse,
    ForceMobileUpdateResponse, OptionalMobileUpdateResponse, SignTosResponse, SignPpResponse,
    SetVariantResponse, FirstTimeGameplayResponse, FetchGameStateResponse, UpdateGameOptionsResponse,
    // Table and seat.
    TableTypesOutputInfoResponse, QuickPlayResponse, JoinTableResponse, ReconnectTableResponse,
    PlayerJoinResponse, FetchBuyInInfoResponse, SitToPositionResponse, StandFromPositionResponse,
    LeaveTableResponse, LeaveTableToJoinSimilarOneResponse, JoinSimilarTableResponse,
    KickUserFromTableResponse, KickUserWhoDoesNotHaveEnoughChipsResponse,
    // Jackpot.
    JackpotInformationOutputResponse, JackpotResetResponse, JackpotWinnerResponse,
    JackpotWinnerAsADealerOutputResponse,
    // Hand.
    GameCountDownResponse, UserInfoUpdateResponse, DealerPositionResponse, StartHandDistributionResponse,
    PlayerHandResponse, GameStartResponse, TrumpInfoResponse, ReconnectedOnCheckOrFoldResponse,
    CheckOrFoldResponse, CheckOrFoldDecisionResponse, CheckOrFoldDecisionsResponse, StartDiscardResponse,
    RecommendedCardsToDiscardResponse, UserHandUpdateResponse, CardDiscardDecisionResponse,
    CardDiscardDecisionsResponse, ThrowableCardsResponse, TurnInfoResponse, ThrownCardResponse,
    TurnResultResponse, ExceededPotAmountResponse, RoundEndResponse,
    // Chat, gifts and high-low.
    GetChatMessageResponse, GetChatEmojiResponse, FetchAllGiftsResponse, SentGiftsResponse,
    GiftBlockPreferenceUpdatedResponse, HighLowBetIsAvailableResponse, HighLowBetStartResponse,
    HighLowBetPlayResponse,
    // Profile, statistics and levels.
    FetchUserProfileResponse, UserGameStatisticsResponse, UserLevelInfoResponse, LevelUpResponse,
    LevelRewardIsTakenResponse,
    // Rewards, vaults, tickets and the welcome event.
    RewardCenterOutputResponse, VaultRewardIsTakenResponse, EarnedExperienceDuringBonusResponse,
    ChipChangeForMyUserResponse, UpdateTicketsResponse, WelcomeEventStartResponse,
    WelcomeEventFetchUserResponse, WelcomeEventProgressUpdatedResponse, WelcomeEventRewardResponse,
    WelcomeEventIsOverResponse,
    // Batches.
    CompositeResponse>;

// Builds a message whose field values depend on the seed, so that different seeds send different
// contents through the round trip.
template <typename T>
std::shared_ptr<T> Filled(int seed) {
  auto message = std::make_shared<T>();
  testing::FillFields(*message, seed);
  // The time and error code are set here for responses only; for a request the branch is discarded
  // at compile time, so its class does not need these members.
  if constexpr (std::is_base_of_v<GameResponse, T>) {
    // A value of this size does not fit in 32 bits, so a time narrowed during encoding or decoding
    // would no longer compare equal.
    message->Time = 1700000000000 + seed;
    // With the seeds 0, 1 and 2 used below this gives error codes 0, 1 and 2, so both successful
    // and failed responses are covered.
    message->ErrorCode = seed % 4;
  }
  return message;
}

template <typename T>
std::string_view ExpectedName(std::int32_t key) {
  // The two directions reuse the same numbers, 1000 being AuthenticateRequest in one and
  // AuthenticateResponse in the other, so the table has to be chosen by the message's base class
  // and not by its key.
  if constexpr (std::is_base_of_v<GameRequest, T>) {
    for (const auto& entry : kRequestTable) {
      if (entry.key == key) return entry.className;
    }
  } else {
    for (const auto& entry : kResponseTable) {
      if (entry.key == key) return entry.className;
    }
  }
  // A key missing from the table gives an empty name, which then fails the comparison with the
  // class name in CheckRoundTrip.
  return {};
}

template <typename T>
void CheckRoundTrip(const std::shared_ptr<T>& original) {
  // One test runs this for dozens of classes, so a failure must say which class it was working on.
  SCOPED_TRACE(std::string(ShortTypeName<T>()));
  const auto& serializer = ByteSerializer::Instance();
  const Bytes bytes = serializer.Serialize(original.get());
  // The decoder chooses the class from the key in the bytes and returns a pointer to the base
  // class, so the variable's type follows the direction of T.
  std::shared_ptr<typename std::conditional_t<std::is_base_of_v<GameRequest, T>, GameRequest, GameResponse>>
      decoded;
  if constexpr (std::is_base_of_v<GameRequest, T>) {
    decoded = serializer.DeserializeRequest(bytes);
  } else {
    decoded = serializer.DeserializeResponse(bytes);
  }
  // The cast fails if the key led to a sibling class. A failed assertion ends only this call, so
  // the remaining classes are still checked.
  ASSERT_NE(std::dynamic_pointer_cast<T>(decoded), nullptr);
  EXPECT_TRUE(Equals(*original, *decoded));
  // Encoding the decoded object again must give the same bytes. This covers a field that is
  // written to the wire but that Equals might not look at.
  EXPECT_EQ(serializer.Serialize(decoded.get()), bytes);

  const auto key = UnionKeyOf(*original);
  ASSERT_TRUE(key.has_value());
  // Three independent sources must agree on the key: the lookup on the object, the constant of the
  // class, and the row of the protocol table found by that key.
  EXPECT_EQ(*key, static_cast<std::int32_t>(T::kCode));
  EXPECT_EQ(ExpectedName<T>(*key), ShortTypeName<T>());
  const std::string keyText = std::to_string(*key);
  // Byte 0 is the envelope's array head, so the key starts at byte 1 with a head of 0xA0 plus the
  // text length. For 1999 the range holds five bytes, A4 31 39 39 39. The key must travel as
  // decimal text, not as an integer.
  EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 2 + static_cast<std::ptrdiff_t>(keyText.size())),
            Concat({Bytes{static_cast<std::uint8_t>(0xA0 + keyText.size())}, Text(keyText)}));
}

// Every kind of the list, each once: filled three ways and at its defaults.
template <typename... T>
void CheckAll(TypeList<T...>, std::size_t expectedKinds) {
  // A set drops repeats, so two classes with one code, or one class listed twice, would make it
  // smaller than the expected number. The check on the pack size below catches a class left out or
  // added.
  const std::set<std::int32_t> keys{static_cast<std::int32_t>(T::kCode)...};
  EXPECT_EQ(keys.size(), expectedKinds);
  EXPECT_EQ(sizeof...(T), expectedKinds);
  // The fold runs the check for each class of the list, once per seed, and the line after it does
  // so again with default objects. That makes four round trips per class: 160 for the 40 requests
  // and 300 for the 75 responses.
  for (int seed : {0, 1, 2}) (CheckRoundTrip(Filled<T>(seed)), ...);
  (CheckRoundTrip(std::make_shared<T>()), ...);
}

// A new request kind needs an entry in AllRequests and in kRequestTable, and the count here and in
// TheUnionsHoldExactlyTheTabledKinds raised with them. The response test below has the same needs.
TEST(MessageUnionTest, EveryRequestKindRoundTripsUnderItsKey) { CheckAll(AllRequests(), 40); }

TEST(MessageUnionTest, EveryResponseKindRoundTripsUnderItsKey) { CheckAll(AllResponses(), 75); }

// Walks both unions against the protocol's tables: the same keys, in the same order, under the
// same class names, and no key twice.
template <std::size_t N>
void ExpectKinds(const std::vector<UnionKind>& kinds, const KeyName (&table)[N]) {
  // The sizes must match before the loop, because it indexes the union's kinds by the table's
  // length. N is deduced from the table itself, so there is no separate count to keep in step.
  ASSERT_EQ(kinds.size(), N);
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(table[i].key);
    EXPECT_EQ(kinds[i].key, table[i].key);
    EXPECT_EQ(kinds[i].className, table[i].className);
    if (i > 0) {
      // Each key must be greater than the one before it, which rules out duplicates as well as
      // disorder.
      EXPECT_LT(kinds[i - 1].key, kinds[i].key);
    }
  }
}

TEST(MessageUnionTest, TheUnionsHoldExactlyTheTabledKinds) {
  EXPECT_EQ(std::size(kRequestTable), 40u);
  EXPECT_EQ(std::size(kResponseTable), 75u);
  ExpectKinds(RequestUnionKinds(), kRequestTable);
  ExpectKinds(ResponseUnionKinds(), kResponseTable);
}

TEST(MessageUnionTest, EachResponseKeyDecodesToItsTabledClass) {
  for (const auto& entry : kResponseTable) {
    SCOPED_TRACE(entry.key);
    const std::string key = std::to_string(entry.key);
    // The body is put together by hand instead of with the serializer, so a mistake made alike in
    // encoding and decoding cannot cancel itself out. It carries just two fields, time 12 and
    // error code 0; classes with more fields must still decode, although the rest are absent.
    const Bytes body =
        Concat({Hex("92"), Bytes{static_cast<std::uint8_t>(0xA0 + key.size())}, Text(key), Hex("92 0C 00")});
    const auto response = ByteSerializer::Instance().DeserializeResponse(body);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->Type, entry.className);
    EXPECT_EQ(static_cast<std::int32_t>(response->Code), entry.key);
    // An optional compared with a plain number is equal only if it holds that number, so a missing
    // key fails here too.
    EXPECT_EQ(UnionKeyOf(*response), entry.key);
    EXPECT_EQ(response->Time, 12);
    const GameResponse& decoded = *response;
    // Type is a value stored in the message, whereas typeid through the reference names the class
    // that was really created. The leading "::" makes the whole last name count: without it
    // ReconnectedOnCheckOrFoldResponse would also pass for CheckOrFoldResponse.
    EXPECT_TRUE(core::DemangledName(typeid(decoded)).ends_with("::" + std::string(entry.className)));
  }
}

TEST(MessageUnionTest, EachRequestKeyDecodesToItsTabledClass) {
  for (const auto& entry : kRequestTable) {
    SCOPED_TRACE(entry.key);
    const std::string key = std::to_string(entry.key);
    // The field array is empty, so each request must decode with all of its fields absent.
    const Bytes body =
        Concat({Hex("92"), Bytes{static_cast<std::uint8_t>(0xA0 + key.size())}, Text(key), Hex("90")});
    const auto request = ByteSerializer::Instance().DeserializeRequest(body);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(request->Code), entry.key);
    EXPECT_EQ(UnionKeyOf(*request), entry.key);
    const GameRequest& decoded = *request;
    // No Type is checked for requests, so the dynamic class name is what ties the decoded object
    // to its row in the table.
    EXPECT_TRUE(core::DemangledName(typeid(decoded)).ends_with("::" + std::string(entry.className)));
  }
}

TEST(MessageUnionTest, AFieldlessRequestSkipsWhateverStandsForItsBody) {
  const auto& serializer = ByteSerializer::Instance();
  // PingRequest has no fields, so its body is stepped over without looking at its kind: first the
  // integer 5, then a map with an array inside, which must be skipped as a whole. PingResponse is
  // stricter and refuses an integer body.
  EXPECT_NE(
      std::dynamic_pointer_cast<PingRequest>(serializer.DeserializeRequest(Hex("92 A4 31 39 39 39 05"))),
      nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<PingRequest>(
                serializer.DeserializeRequest(Hex("92 A4 31 39 39 39 81 01 91 02"))),
            nullptr);
  // Nil is the exception: it stands for no request at all, so the result is null and not an empty
  // PingRequest. Callers have to expect that.
  EXPECT_EQ(serializer.DeserializeRequest(Hex("92 A4 31 39 39 39 C0")), nullptr);
}

TEST(MessageUnionTest, RequestEnvelopesOfOtherThanTwoElementsFailWithTheRequestUnionText) {
  try {
    // The key is valid and the three-element envelope is the only thing wrong. Called directly,
    // the serializer lets the exception through to the caller.
    ByteSerializer::Instance().DeserializeRequest(Hex("93 A4 31 39 39 39 90 90"));
    ADD_FAILURE() << "decoded";
  } catch (const std::exception& e) {
    // The text names the request union; the response union's message ends in Response.GameResponse
    // instead, so the two directions can be told apart in a log.
    EXPECT_STREQ(e.what(),
                 "Invalid Union data was detected. Type:global::Kavrik.Core.GameServer.Request.GameRequest");
  }
}

TEST(MessageUnionTest, EqualityTellsAbsentFromEmptyAndClassFromClass) {
  DiscardCardRequest absent;
  DiscardCardRequest empty;
  // The list now exists but has no elements, while the other request has none at all. Equals must
  // keep these two states apart, since a comparison that treated them alike would hide a decoder
  // that turned one into the other.
  empty.CardIds = MakeList<std::int32_t>();
  EXPECT_FALSE(Equals(absent, empty));
  EXPECT_TRUE(Equals(absent, DiscardCardRequest()));
  // Both objects in each of these pairs are at their defaults, so no value was set to make them
  // differ. The class alone must be enough to make them unequal.
  EXPECT_FALSE(Equals(SignTosRequest(), SignPpRequest()));
  EXPECT_FALSE(Equals(ForceMobileUpdateResponse(), OptionalMobileUpdateResponse()));
  EXPECT_FALSE(Equals(GetChatMessageResponse(), GetChatEmojiResponse()));
  EXPECT_FALSE(Equals(CheckOrFoldDecisionResponse(), CardDiscardDecisionResponse()));
  EXPECT_FALSE(Equals(SoftReconnectResponse(), UserInfoUpdateResponse()));
  LeaveTableResponse left;
  // Within one class a single differing field is enough: user 1 against the default.
  left.UserId = 1;
  EXPECT_FALSE(Equals(left, LeaveTableResponse()));
}

}  // namespace
}  // namespace kavrik::net::protocol
