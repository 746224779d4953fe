// Decoding server frames written out by hand from the field lists: a full table snapshot, the
// legal records, lists of records, composites, every integer form, the lenient body rules (extra
// elements skipped whatever they hold, missing ones left at their defaults), absent lists and
// entries, and the values no field accepts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/protocol/byte_serializer.h"
#include "net/protocol/composite.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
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

// Takes a body without the length prefix. The result is null when the body names nothing
// decodable, and a value its field rejects throws.
std::shared_ptr<GameResponse> Decode(const Bytes& body) {
  return ByteSerializer::Instance().DeserializeResponse(body);
}

// Decodes and casts to the expected kind. The result is null both when nothing was decoded and
// when another kind was, and the failure message tells the two apart. The check here does not end
// the test, so callers assert on the pointer before they read through it.
template <typename T>
std::shared_ptr<T> DecodeAs(const Bytes& body) {
  auto response = Decode(body);
  auto typed = std::dynamic_pointer_cast<T>(response);
  EXPECT_NE(typed, nullptr) << "decoded as " << (response ? std::string(response->Type) : "nothing");
  return typed;
}

// 18 elements: Uid 42, "Ann", 5000 chips, seat 3, checked, 1 trick, 2 discarded, seated, not
// waiting, responded, no Facebook id, "avatar_3", 100000 total, 95000 wallet, 12 games, type 0,
// gifts not blocked, Vid 9000000000.
const char* const kGameUser =
    "DC 00 12 2A A3 41 6E 6E CD 13 88 03 C3 01 02 C3 C2 C3 FF A8 61 76 61 74 61 72 5F 33"
    " CE 00 01 86 A0 CE 00 01 73 18 0C 00 C2 CF 00 00 00 02 18 71 1A 00";

TEST(ResponseDecodeTest, JoinTableCarriesTheWholeSnapshot) {
  // Elements are matched to fields by position, so the order of these pieces is the field order.
  // The body has six elements (96), the table inside it 19 (DC 00 13), and the user inside that 18
  // (DC 00 12). Adding a field to a record means raising its count as well.
  const Bytes body = Concat({
      Hex("92 A4 31 30 30 32 96 CF 00 00 01 8B CF E5 68 00 00"),  // key, 6 elements, Time, ErrorCode
      Hex("DC 00 13 91"), Hex(kGameUser),                         // TableInfo: Users
      Hex("64 CD 04 B0 91 26 CD 13 88 96 00 01 02 04 05 06"),     // Ante, Pot, Trump, Jackpot, EmptyPositions
      Hex("CD 0E 10 CE 00 01 86 A0 CD 07 D0 FF"),  // reset time, jackpot limit, pot limit, dealer
      Hex("CD 03 E8 CD 27 10 CD 09 C4 A4 74 2D 31 37 A4 37 2D 31 32 0E"),  // buy-ins, initial, ids, rounds
      Hex("91 92 14 03 C0 91 14"),  // MiddleDeck, UserHand, WinningCard
      Hex("C3 03 01"),              // practice fields
  });
  const auto response = DecodeAs<JoinTableResponse>(body);
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->Type, "JoinTableResponse");
  EXPECT_EQ(response->Code, ResponseCode::JoinTable);
  EXPECT_EQ(response->Time, 1700000000000);
  EXPECT_TRUE(response->Success());
  EXPECT_TRUE(response->IsFirstTimeUser);
  EXPECT_EQ(response->FirstTimeUserTotalRoundCount, 3);
  EXPECT_EQ(response->FirstTimeUserTrialNo, 1);

  const TableInfo& table = *response->TableInfo;
  // Asserted before the entry is taken, because at(0) on an empty list would throw.
  ASSERT_EQ(table.Users->size(), 1u);
  const GameUser& user = *table.Users->at(0);
  EXPECT_EQ(user.Uid, 42);
  EXPECT_EQ(user.Name, "Ann");
  EXPECT_EQ(user.ChipsInTable, 5000);
  EXPECT_EQ(user.Position, 3);
  EXPECT_TRUE(user.Check);
  EXPECT_EQ(user.Tricks, 1);
  EXPECT_EQ(user.NumberOfDiscardedCards, 2);
  EXPECT_TRUE(user.IsOnPosition);
  EXPECT_FALSE(user.IsWaitingForNextRoundToJoinGame);
  EXPECT_TRUE(user.DidRespondToCheckOrFold);
  EXPECT_EQ(user.FacebookId, -1);
  EXPECT_EQ(user.AvatarName, "avatar_3");
  EXPECT_EQ(user.ChipsForTotal, 100000);
  EXPECT_EQ(user.ChipsForWallet, 95000);
  EXPECT_EQ(user.NumberOfGamesPlayed, 12);
  EXPECT_EQ(user.PlayerType, 0);
  EXPECT_FALSE(user.BlockGifts);
  EXPECT_EQ(user.Vid, 9000000000);

  EXPECT_EQ(table.Ante, 100);
  EXPECT_EQ(table.Pot, 1200);
  EXPECT_EQ(table.Trump->Id, 38);
  EXPECT_EQ(table.JackpotAmount, 5000);
  // The parentheses around the vector are needed: the preprocessor does not treat braces as
  // grouping, so the commas would otherwise split the macro's arguments.
  EXPECT_EQ(*table.EmptyPositions, (std::vector<std::int32_t>{0, 1, 2, 4, 5, 6}));
  EXPECT_EQ(table.RemainingTimeToResetJackpot, 3600);
  EXPECT_EQ(table.JackpotLimit, 100000);
  EXPECT_EQ(table.PotLimit, 2000);
  EXPECT_EQ(table.DealerPosition, -1);
  EXPECT_EQ(table.BuyInMin, 1000);
  EXPECT_EQ(table.BuyInMax, 10000);
  EXPECT_EQ(table.InitialJackpot, 2500);
  EXPECT_EQ(table.TableId, "t-17");
  EXPECT_EQ(table.RoundId, "7-12");
  EXPECT_EQ(table.TotalRound, 14);
  ASSERT_EQ(table.MiddleDeck->size(), 1u);
  EXPECT_EQ(table.MiddleDeck->at(0)->CardId, 20);
  EXPECT_EQ(table.MiddleDeck->at(0)->Position, 3);
  // The nil hand stays a null pointer. It does not become an empty list, as the 90 byte would.
  EXPECT_EQ(table.UserHand, nullptr);
  EXPECT_EQ(table.WinningCard->Id, 20);
  // The parts match the jackpot 5000, pot 1200, round 14 and reset time 3600 read above. The 1 is
  // the size of both Users and MiddleDeck in this frame.
  EXPECT_EQ(table.GetFormattedClass(), "5000:1200:14:1:3600");
}

TEST(ResponseDecodeTest, AuthenticateCarriesTheLegalRecords) {
  // Three levels: a body of six, a legal record of eight (98) and a text record of six (96) as its
  // fourth element. The four booleans after the text finish the legal record, and the last three
  // belong to the response.
  const Bytes body = Concat({
      Hex("92 A4 31 30 30 30 96 05 00"),
      Hex("98 A2 74 6F A2 70 70 C0"),              // LinkTos "to", LinkPp "pp", LinkHelp nil
      Hex("96 A1 54 A1 4D A1 42 C0 A1 74 A1 70"),  // LegalTextPrint, FooterMessage nil
      Hex("C2 C3 C3 C2"),                          // mandatory ToS no, PP yes; optional ToS yes
      Hex("C3 C2 C3"),                             // reconnected to table, not reconnected, first time
  });
  const auto response = DecodeAs<AuthenticateResponse>(body);
  ASSERT_NE(response, nullptr);
  ASSERT_NE(response->Legal, nullptr);
  const LegalUserPrint& legal = *response->Legal;
  EXPECT_EQ(legal.LinkTos, "to");
  EXPECT_EQ(legal.LinkPp, "pp");
  EXPECT_EQ(legal.LinkHelp, std::nullopt);
  ASSERT_NE(legal.LegalTextPrint, nullptr);
  EXPECT_EQ(legal.LegalTextPrint->Title, "T");
  EXPECT_EQ(legal.LegalTextPrint->Message, "M");
  EXPECT_EQ(legal.LegalTextPrint->Button, "B");
  EXPECT_EQ(legal.LegalTextPrint->FooterMessage, std::nullopt);
  EXPECT_EQ(legal.LegalTextPrint->Tos, "t");
  EXPECT_EQ(legal.LegalTextPrint->Pp, "p");
  EXPECT_TRUE(legal.MandatoryPpVersionUpdated);
  // Both a mandatory and an optional update are flagged in this record, and the mandatory one
  // decides the status.
  EXPECT_EQ(legal.LegalStatus(), LegalStatus::Mandatory);
  EXPECT_TRUE(response->IsReconnectedToTable);
  EXPECT_FALSE(response->IsReconnected);
  EXPECT_TRUE(response->IsFirstTimeUser);

  // The body stops after a nil legal record, so the three booleans are missing too. Error code 7
  // makes Success() false, while the response itself still decodes.
  const auto withoutLegal = DecodeAs<AuthenticateResponse>(Hex("92 A4 31 30 30 30 93 05 07 C0"));
  ASSERT_NE(withoutLegal, nullptr);
  EXPECT_EQ(withoutLegal->Legal, nullptr);
  EXPECT_EQ(withoutLegal->ErrorCode, 7);
  EXPECT_FALSE(withoutLegal->Success());
}

TEST(ResponseDecodeTest, ListsOfRecordsAndNestedRecords) {
  // The list header 92 ends the first piece, and the next two pieces are its entries. The second
  // entry has nil where the first has the pair [1000, 10000], so the lack of a buy-in range in one
  // entry must not shift its other fields.
  const auto types = DecodeAs<TableTypesOutputInfoResponse>(Concat({
      Hex("92 A4 31 30 31 32 93 00 00 92"),
      Hex("96 01 92 CD 03 E8 CD 27 10 64 CD 07 D0 CE 00 01 86 A0 C3"),
      Hex("96 02 C0 CD 01 F4 00 00 C2"),
  }));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->TablePropertiesPrints->size(), 2u);
  const auto& first = *types->TablePropertiesPrints->at(0);
  EXPECT_EQ(first.Id, 1);
  EXPECT_EQ(*first.MinMaxBuyIns, (std::vector<std::int64_t>{1000, 10000}));
  EXPECT_EQ(first.Ante, 100);
  EXPECT_EQ(first.PotLimit, 2000);
  EXPECT_EQ(first.JackpotLimit, 100000);
  EXPECT_TRUE(first.TableEnabled);
  EXPECT_EQ(types->TablePropertiesPrints->at(1)->MinMaxBuyIns, nullptr);

  // The trump 91 00 is a present card with id 0, while the user is C0 and absent. A card must
  // therefore be tested by its pointer and not by its id.
  const auto dealer =
      DecodeAs<JackpotWinnerAsADealerOutputResponse>(Hex("92 A4 31 30 33 38 95 01 00 C0 CD 07 D0 91 00"));
  ASSERT_NE(dealer, nullptr);
  EXPECT_EQ(dealer->GameUser, nullptr);
  EXPECT_EQ(dealer->UpdatedJackpotAmount, 2000);
  EXPECT_EQ(dealer->Trump->Id, 0);

  // Two small integers in a row, 06 and 2A, tell the seat from the user id by position alone.
  const auto left = DecodeAs<LeaveTableToJoinSimilarOneResponse>(Hex("92 A4 31 30 38 31 94 00 00 06 2A"));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Position, 6);
  EXPECT_EQ(left->UserId, 42);
}

TEST(ResponseDecodeTest, CompositeKeepsKnownEntriesAndMarksOthersAbsent) {
  // [ping, nil, unknown "1037", soft reconnect with nil table]
  const auto composite = DecodeAs<CompositeResponse>(Concat({
      Hex("92 A4 34 39 39 39 93 00 00 94"),
      Hex("92 A4 31 39 39 39 92 09 00"),
      Hex("C0"),
      Hex("92 A4 31 30 33 37 92 00 00"),
      Hex("92 A4 31 30 37 32 93 00 00 C0"),
  }));
  ASSERT_NE(composite, nullptr);
  // Four entries in, four parts out. The nil and the unknown kind both become null, so later
  // entries keep their index and callers must check each part before use.
  ASSERT_EQ(composite->Parts().size(), 4u);
  const auto ping = std::dynamic_pointer_cast<PingResponse>(composite->Parts()[0]);
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->Time, 9);
  EXPECT_EQ(composite->Parts()[1], nullptr);
  EXPECT_EQ(composite->Parts()[2], nullptr);
  // A nil table does not make the soft reconnect itself absent.
  EXPECT_NE(std::dynamic_pointer_cast<SoftReconnectResponse>(composite->Parts()[3]), nullptr);

  // With a nil list, Responses is null but Parts() is still an empty range, so code that loops
  // over Parts() needs no null check.
  const auto nilList = DecodeAs<CompositeResponse>(Hex("92 A4 34 39 39 39 93 00 00 C0"));
  ASSERT_NE(nilList, nullptr);
  EXPECT_EQ(nilList->Responses, nullptr);
  EXPECT_TRUE(nilList->Parts().empty());
}

TEST(ResponseDecodeTest, AnyIntegerFormThatFitsIsAccepted) {
  struct IntCase {
    const char* bytes;
    std::int32_t expected;
  };
  // The value decides, not the width it was sent in: 2 is accepted from one byte up to nine,
  // signed or unsigned. The smallest int32 is written as -2147483647 - 1 because 2147483648 is not
  // an int literal that could be negated.
  const IntCase cases[] = {
      {"02", 2},
      {"CC 02", 2},
      {"CD 00 02", 2},
      {"CE 00 00 00 02", 2},
      {"CF 00 00 00 00 00 00 00 02", 2},
      {"D0 02", 2},
      {"D3 FF FF FF FF FF FF FF FF", -1},
      {"D2 80 00 00 00", -2147483647 - 1},
      {"CE 7F FF FF FF", 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The prefix is key "4009" and a body of three, with Time and ErrorCode zero. The bytes under
    // test become the third element.
    const auto response =
        DecodeAs<SetVariantResponse>(Concat({Hex("92 A4 34 30 30 39 93 00 00"), Hex(c.bytes)}));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->VariantGameFunnel, c.expected);
  }
  // The unsigned 64-bit form is accepted for an int64 field as long as the value fits. This is the
  // largest one that does.
  const auto wallet =
      DecodeAs<FirstTimeGameplayResponse>(Hex("92 A4 33 30 30 32 93 00 00 CF 7F FF FF FF FF FF FF FF"));
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->UserWallet, 9223372036854775807);
}

TEST(ResponseDecodeTest, BodiesAreLenient) {
  // Extra elements of any form are skipped: a map, a float, nested arrays, binary, an extension.
  const auto extra = DecodeAs<FetchBuyInInfoResponse>(Concat({
      Hex("92 A4 31 30 34 35 DC 00 0D 00 00 CD 01 F4 CD 03 E8 CD 27 10 C3 C2 CD 13 88"),
      Hex("81 A1 6B 92 01 02 CB 3F F8 00 00 00 00 00 00 91 91 91 C0 C4 02 AB CD D4 01 7F"),
  }));
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->BuyIn, 500);
  EXPECT_EQ(extra->Min, 1000);
  EXPECT_EQ(extra->Max, 10000);
  EXPECT_TRUE(extra->AutoBuyIn);
  EXPECT_FALSE(extra->BuyInAtMax);
  EXPECT_EQ(extra->Wallet, 5000);

  // Four elements: Time 7, ErrorCode 0, BuyIn 500 and Min 10. Everything after Min keeps its
  // default.
  const auto missing = DecodeAs<FetchBuyInInfoResponse>(Hex("92 A4 31 30 34 35 94 07 00 CD 01 F4 0A"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Time, 7);
  EXPECT_EQ(missing->BuyIn, 500);
  EXPECT_EQ(missing->Min, 10);
  EXPECT_EQ(missing->Max, 0);
  EXPECT_FALSE(missing->AutoBuyIn);
  EXPECT_EQ(missing->Wallet, 0);

  // An empty body is still a ping. The missing error code defaults to 0, which counts as success.
  const auto emptyPing = DecodeAs<PingResponse>(Hex("92 A4 31 39 39 39 90"));
  ASSERT_NE(emptyPing, nullptr);
  EXPECT_EQ(emptyPing->Time, 0);
  EXPECT_EQ(emptyPing->ErrorCode, 0);
  EXPECT_TRUE(emptyPing->Success());

  // The same rule inside a record: the user has two elements of its 18. A missing string reads as
  // nullopt, not as an empty string.
  const auto shortUser = DecodeAs<SitToPositionResponse>(Hex("92 A4 31 30 34 31 93 00 00 92 2A A1 42"));
  ASSERT_NE(shortUser, nullptr);
  EXPECT_EQ(shortUser->GameUser->Uid, 42);
  EXPECT_EQ(shortUser->GameUser->Name, "B");
  EXPECT_EQ(shortUser->GameUser->Position, 0);
  EXPECT_EQ(shortUser->GameUser->AvatarName, std::nullopt);
}

TEST(ResponseDecodeTest, BytesAfterTheEnvelopeAreIgnored) {
  // The body ends at 05 00. The final 92 would open an array with no content, so a decoder that
  // read on would run out of bytes.
  const auto ping = DecodeAs<PingResponse>(Hex("92 A4 31 39 39 39 92 05 00 FF FF 92"));
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->Time, 5);

  // The cut falls inside the key string, after "199", so the reader has to join a string across
  // two segments. Both buffers are named variables because the spans below only point into them.
  const Bytes first = Hex("92 A4 31 39 39");
  const Bytes second = Hex("39 92 05 00");
  const std::span<const std::uint8_t> segments[] = {first, second};
  const auto joined = ByteSerializer::Instance().DeserializeResponse(ByteSegments(segments));
  ASSERT_NE(std::dynamic_pointer_cast<PingResponse>(joined), nullptr);
  EXPECT_EQ(joined->Time, 5);
}

TEST(ResponseDecodeTest, NothingForNilEnvelopeUnknownKeyOrNilBody) {
  // Nothing to decode is reported as a null result, not as an exception. The cases are a nil
  // envelope, the unlisted key "1037", a nil body under a known key, and a nil key.
  EXPECT_EQ(Decode(Hex("C0")), nullptr);
  EXPECT_EQ(Decode(Hex("92 A4 31 30 33 37 90")), nullptr);
  EXPECT_EQ(Decode(Hex("92 A4 31 39 39 39 C0")), nullptr);
  EXPECT_EQ(Decode(Hex("92 C0 90")), nullptr);
  EXPECT_EQ(Decode(Hex("92 A2 2D 35 90")), nullptr);  // "-5" is a number, but no kind's key
}

TEST(ResponseDecodeTest, AbsentListsAndEntriesStayAbsent) {
  // Winners is nil (C0) and Kavriks is an empty list (90). The difference survives decoding as a
  // null pointer against a list of size zero.
  const auto roundEnd = DecodeAs<RoundEndResponse>(Hex("92 A4 31 30 31 33 96 00 00 C0 90 CD 28 3C 00"));
  ASSERT_NE(roundEnd, nullptr);
  EXPECT_EQ(roundEnd->Winners, nullptr);
  ASSERT_NE(roundEnd->Kavriks, nullptr);
  EXPECT_TRUE(roundEnd->Kavriks->empty());
  EXPECT_EQ(roundEnd->UpdatedJackpotAmount, 10300);

  const auto throwable = DecodeAs<ThrowableCardsResponse>(Hex("92 A4 31 30 32 32 93 00 00 C0"));
  ASSERT_NE(throwable, nullptr);
  EXPECT_EQ(throwable->ThrowableCards, nullptr);

  // A rewards record whose option list is nil, then one whose list is empty.
  const auto nilOptions = DecodeAs<HighLowBetStartResponse>(Hex("92 A4 34 30 31 31 94 00 00 91 05 91 C0"));
  // 91 05 is the card with id 5. 91 C0 is a rewards record that is present but whose only element
  // is nil, so the record pointer is set and the list pointer is not.
  ASSERT_NE(nilOptions, nullptr);
  EXPECT_EQ(nilOptions->Card->Id, 5);
  ASSERT_NE(nilOptions->HighLowBetRewardsOnServer, nullptr);
  EXPECT_EQ(nilOptions->HighLowBetRewardsOnServer->HighLowBetRewardListOnServer, nullptr);
  // The opposite mix: the card is nil, and the rewards record holds an empty list (91 90).
  const auto noOptions = DecodeAs<HighLowBetStartResponse>(Hex("92 A4 34 30 31 31 94 00 00 C0 91 90"));
  ASSERT_NE(noOptions, nullptr);
  EXPECT_EQ(noOptions->Card, nullptr);
  EXPECT_TRUE(noOptions->HighLowBetRewardsOnServer->HighLowBetRewardListOnServer->empty());

  // Vaults [nil, silver], no level rewards, no reward record.
  const auto center = DecodeAs<RewardCenterOutputResponse>(
      Hex("92 A4 31 30 34 32 9B 00 00 90 00 00 00 00 92 C0 94 02 00 00 03 00 00 C0"));
  ASSERT_NE(center, nullptr);
  ASSERT_NE(center->LevelRewards, nullptr);
  EXPECT_TRUE(center->LevelRewards->empty());
  ASSERT_EQ(center->Vaults->size(), 2u);
  EXPECT_EQ(center->Vaults->at(0), nullptr);
  EXPECT_EQ(center->Vaults->at(1)->VaultId, 2);
  EXPECT_EQ(center->Vaults->at(1)->TicketCost, 3);
  EXPECT_EQ(center->CurrentLevelsReward, nullptr);

  // 91 C0 is a hand whose card list is nil, and C0 alone, as in the next frame, is no hand at all.
  // Code that reads the cards has to check both pointers.
  const auto hand = DecodeAs<PlayerHandResponse>(Hex("92 A4 31 30 30 38 94 00 00 91 C0 FF"));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->ServerHand->serverCards, nullptr);
  EXPECT_EQ(hand->Uid, -1);
  const auto noHand = DecodeAs<PlayerHandResponse>(Hex("92 A4 31 30 30 38 94 00 00 C0 FF"));
  ASSERT_NE(noHand, nullptr);
  EXPECT_EQ(noHand->ServerHand, nullptr);
}

TEST(ResponseDecodeTest, ExtraElementsOfBodiesAndRecordsAreSkipped) {
  // A trump card with two unknown elements, in a body with one.
  const auto trump = DecodeAs<TrumpInfoResponse>(Hex("92 A4 31 30 31 38 94 00 00 93 26 A1 78 90 81 01 02"));
  ASSERT_NE(trump, nullptr);
  EXPECT_EQ(trump->Trump->Id, 38);

  // A welcome event of six elements and a reward of five.
  const auto reward =
      DecodeAs<WelcomeEventRewardResponse>(Hex("92 A4 34 30 30 34 94 00 00 0A 96 01 02 03 04 C3 92 C0 C0"));
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->UpdatedChips, 10);
  EXPECT_EQ(reward->WelcomeEvent->Progress, 1);
  EXPECT_EQ(reward->WelcomeEvent->RemainingTime, 2);
  EXPECT_EQ(reward->WelcomeEvent->MaxProgress, 3);
  EXPECT_EQ(reward->WelcomeEvent->RewardChips, 4);
  // The reward has level 18, 100 chips, 1 gem and 2 tickets, then a float that is skipped. The
  // body ends there, so LevelNameKey is missing and reads as nullopt.
  const auto levelUp = DecodeAs<LevelUpResponse>(
      Hex("92 A4 31 30 34 33 94 00 00 12 95 12 64 01 02 CB 3F F0 00 00 00 00 00 00"));
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->RewardPrint->Tickets, 2);
  EXPECT_EQ(levelUp->LevelNameKey, std::nullopt);
}

TEST(ResponseDecodeTest, MissingTrailingElementsKeepTheirDefaults) {
  // The body stops after the seat and the user id. A missing record or list ends up as the same
  // null pointer that nil gives.
  const auto thrown = DecodeAs<ThrownCardResponse>(Hex("92 A4 31 30 31 36 94 00 00 03 2A"));
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->Uid, 42);
  EXPECT_EQ(thrown->ServerCard, nullptr);
  EXPECT_EQ(thrown->MiddleDeck, nullptr);
  EXPECT_EQ(thrown->WinningCard, nullptr);

  // Statistics that end after UserName; a profile of only its id.
  const auto stats = DecodeAs<UserGameStatisticsResponse>(
      Hex("92 A4 33 30 31 30 93 00 00 9D 01 02 03 04 05 06 07 08 09 0A 0B 0C A1 41"));
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->gameStatistics->TotalChipsWonWithJackpot, 12);
  EXPECT_EQ(stats->gameStatistics->UserName, "A");
  EXPECT_EQ(stats->gameStatistics->UserWallet, 0);
  // 91 91 2A is a profile with one element, a user with one element, the id 42.
  const auto profile = DecodeAs<FetchUserProfileResponse>(Hex("92 A4 31 30 33 39 93 00 00 91 91 2A"));
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->UserProfile->User->Uid, 42);
  EXPECT_EQ(profile->UserProfile->User->Name, std::nullopt);
  EXPECT_EQ(profile->UserProfile->User->Level, 0);

  // The one known element after Time and ErrorCode is the level, 11 or 17 in decimal. The list
  // stays null and the flag false.
  const auto level = DecodeAs<UserLevelInfoResponse>(Hex("92 A4 31 30 35 32 93 00 00 11"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->CurrentLevel, 17);
  EXPECT_EQ(level->LevelRewards, nullptr);
  EXPECT_FALSE(level->IsCollectedAllRewards);
}

// Each value makes the whole frame undecodable; the error names the path to it.
TEST(ResponseDecodeTest, ValuesTheFieldDoesNotAcceptFailTheFrame) {
  // The error is the exact text: the response kind, the path of fields to the value with list
  // indexes in brackets, the accepted type, and what was found.
  struct FailCase {
    const char* name;
    const char* body;
    const char* error;
  };
  // Range is checked per field: 4294967296 fails as Tickets, an int32, though the same number fits
  // an int64 field, and 18446744073709551615 fits neither. Nil is accepted for strings and lists
  // but not for integers or booleans. Types are not converted, so the string "42" is no id.
  const FailCase cases[] = {
      {"int32 above its range", "92 A4 31 30 30 34 93 00 00 CE 80 00 00 00",
       "GameCountDownResponse.CountDownDuration: expected an int32, found the integer 2147483648"},
      {"int32 below its range", "92 A4 31 30 30 39 93 00 00 D3 FF FF FF FF 7F FF FF FF",
       "DealerPositionResponse.DealerPosition: expected an int32, found the integer -2147483649"},
      {"int32 tickets of a reward beyond int32",
       "92 A4 31 30 34 33 94 00 00 12 94 12 00 00 CF 00 00 00 01 00 00 00 00",
       "LevelUpResponse.RewardPrint.Tickets: expected an int32, found the integer 4294967296"},
      {"int64 beyond its range in a list entry",
       "92 A4 31 30 34 32 98 00 00 90 00 00 00 00 91 92 01 CF FF FF FF FF FF FF FF FF",
       "RewardCenterOutputResponse.Vaults[0].remainingTime: expected an int64, found the integer "
       "18446744073709551615"},
      {"card beyond int32", "92 A4 31 30 32 32 93 00 00 92 91 00 91 CF 00 00 00 01 00 00 00 00",
       "ThrowableCardsResponse.ThrowableCards[1].Id: expected an int32, found the integer 4294967296"},
      {"string for an id", "92 A4 31 30 31 33 93 00 00 91 91 A2 34 32",
       "RoundEndResponse.Winners[0].Uid: expected an int64, found a string"},
      {"nil for a boolean", "92 A4 34 30 31 32 94 00 00 C0 C0",
       "HighLowBetPlayResponse.Win: expected a boolean, found nil"},
      {"nil for an integer", "92 A4 31 30 31 35 94 00 00 03 C0",
       "TurnInfoResponse.Uid: expected an int64, found nil"},
      {"integer for a list", "92 A4 34 30 30 36 93 00 00 01",
       "FetchAllGiftsResponse.GiftPrints: expected an array or nil, found the integer 1"},
      {"integer for a string", "92 A4 34 30 30 36 93 00 00 91 94 01 00 05 C0",
       "FetchAllGiftsResponse.GiftPrints[0].Type: expected a string or nil, found the integer 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The exception is caught per case, so one wrong message does not keep the remaining cases
    // from running.
    try {
      Decode(Hex(c.body));
      // Reached when no exception was thrown, which is the failure here whatever was decoded.
      ADD_FAILURE() << "decoded";
    } catch (const std::exception& e) {
      // STREQ compares the characters. EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace kavrik::net::protocol
