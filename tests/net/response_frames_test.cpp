// One server frame of every response kind, written out byte by byte from the kinds' field lists,
// with the object each must decode to built by hand. The frames travel as one stream through the
// frame cutter and the formatter, and each expected object encodes back to exactly its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/byte_serializer.h"
#include "net/protocol/composite.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/message_json.h"
#include "net/protocol/message_union.h"
#include "net/protocol/msg_pack_parser.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "tests/net/protocol_test_util.h"

namespace kavrik::net::protocol {
namespace {

using testing::Bytes;
using testing::Hex;

// ---- Records, as bytes and as objects ----

// 1700000000000 as uint 64.
constexpr std::string_view kTime = "CF 00 00 01 8B CF E5 68 00";

// Uid 42, "Ann", 5000 chips, seat 3, checked, 1 trick, 2 exchanged, seated, not waiting,
// answered, no Facebook id (-1), "avatar_3", 100000 total, 95000 wallet, 12 games, type 0,
// gifts accepted, Vid 9000000000.
constexpr std::string_view kAnn =
    "DC 00 12 2A A3 41 6E 6E CD 13 88 03 C3 01 02 C3 C2 C3 FF A8 61 76 61 74 61 72 5F 33"
    " CE 00 01 86 A0 CE 00 01 73 18 0C 00 C2 CF 00 00 00 02 18 71 1A 00";

// The object for kAnn, field by field. Fields not set here rely on their defaults matching the
// bytes: IsWaitingForNextRoundToJoinGame and BlockGifts are false (C2) and PlayerType is 0. A
// change of default or of value has to be made in both places.
Record<GameUser> Ann() {
  auto user = std::make_shared<GameUser>();
  user->Uid = 42;
  user->Name = "Ann";
  user->ChipsInTable = 5000;
  user->Position = 3;
  user->Check = true;
  user->Tricks = 1;
  user->NumberOfDiscardedCards = 2;
  user->IsOnPosition = true;
  user->DidRespondToCheckOrFold = true;
  user->FacebookId = -1;
  user->AvatarName = "avatar_3";
  user->ChipsForTotal = 100000;
  user->ChipsForWallet = 95000;
  user->NumberOfGamesPlayed = 12;
  user->Vid = 9000000000;
  return user;
}

// Uid 7, "Bob", no chips at the table, seat 0, folded, seated and waiting for the next round,
// Facebook id 1234567890123, no avatar name, -5 in the wallet, type 1, gifts blocked, Vid -1.
constexpr std::string_view kBob =
    "DC 00 12 07 A3 42 6F 62 00 00 C2 00 00 C3 C3 C2 CF 00 00 01 1F 71 FB 04 CB C0 00 FB 00 01 C3 FF";

// The object for kBob, and mostly the reverse of Ann: the flags true there are false here, apart
// from IsOnPosition. The avatar name is left unset, which is C0 in the bytes. -5 is the single
// byte FB.
Record<GameUser> Bob() {
  auto user = std::make_shared<GameUser>();
  user->Uid = 7;
  user->Name = "Bob";
  user->IsOnPosition = true;
  user->IsWaitingForNextRoundToJoinGame = true;
  user->FacebookId = 1234567890123;
  user->ChipsForWallet = -5;
  user->PlayerType = 1;
  user->BlockGifts = true;
  user->Vid = -1;
  return user;
}

// Ann and Bob; ante 100, pot 1200, no trump, jackpot 5000, seats 0, 1, 2, 5, 6 empty, reset in
// 3600 s, jackpot limit 100000, pot limit 2000, dealer at seat 3, buy-in 1000 to 10000, initial
// jackpot 2500, "t-17", round "7-12", 14 rounds, an empty trick, an empty hand, no winning card.
const std::string kTable = std::string("DC 00 13 92 ") + std::string(kAnn) + " " + std::string(kBob) +
                           " 64 CD 04 B0 C0 CD 13 88 95 00 01 02 05 06 CD 0E 10 CE 00 01 86 A0 CD 07 D0"
                           " 03 CD 03 E8 CD 27 10 CD 09 C4 A4 74 2D 31 37 A4 37 2D 31 32 0E 90 90 C0";

// The object for kTable. Each call builds new records, so one expected response cannot change the
// table of another.
Record<TableInfo> Table() {
  auto table = std::make_shared<TableInfo>();
  table->Users = MakeList<Record<GameUser>>({Ann(), Bob()});
  table->Ante = 100;
  table->Pot = 1200;
  table->JackpotAmount = 5000;
  table->EmptyPositions = MakeList<std::int32_t>({0, 1, 2, 5, 6});
  table->RemainingTimeToResetJackpot = 3600;
  table->JackpotLimit = 100000;
  table->PotLimit = 2000;
  table->DealerPosition = 3;
  table->BuyInMin = 1000;
  table->BuyInMax = 10000;
  table->InitialJackpot = 2500;
  table->TableId = "t-17";
  table->RoundId = "7-12";
  table->TotalRound = 14;
  // Both lists must be created, because the bytes have empty lists (90 90). Left null they would
  // be written as C0. Trump and WinningCard are null on purpose of the same bytes, C0.
  table->MiddleDeck = MakeList<Record<MiddleCard>>();
  table->UserHand = MakeList<Record<ServerCard>>();
  return table;
}

// A card is a record with one field, so on the wire it is an array of one: Card(38) is 91 26.
Record<ServerCard> Card(std::int32_t id) {
  auto card = std::make_shared<ServerCard>();
  card->Id = id;
  return card;
}

// Keeps the order of the ids, and gives an empty list, not a null one, when there are none.
// Cards({0, 13, 51}) is 93 91 00 91 0D 91 33.
List<Record<ServerCard>> Cards(std::initializer_list<std::int32_t> ids) {
  auto cards = MakeList<Record<ServerCard>>();
  for (std::int32_t id : ids) cards->push_back(Card(id));
  return cards;
}

// Wraps the list in a hand record, which adds one array of one around it: Hand({22, 19}) is 91 92
// 91 16 91 13. Use Cards where the field is a bare list.
Record<ServerHand> Hand(std::initializer_list<std::int32_t> ids) {
  auto hand = std::make_shared<ServerHand>();
  hand->serverCards = Cards(ids);
  return hand;
}

// The four aces and the king of spades: [[[0], [13], [26], [39], [51]]].
constexpr std::string_view kAcesAndKing = "91 95 91 00 91 0D 91 1A 91 27 91 33";

// Uid 42, "Ann", 95000 wallet, level 17 of 100, no Facebook id (0), "avatar_3", 4 tickets,
// 100000 total, 12 games.
constexpr std::string_view kAnnProfile =
    "9A 2A A3 41 6E 6E CE 00 01 73 18 11 64 00 A8 61 76 61 74 61 72 5F 33 04 CE 00 01 86 A0 0C";

// The object for kAnnProfile, an array of ten (9A). It is a User, a different record from the
// GameUser of Ann(), with its own field order. FacebookId stays at its default 0 here, where Ann()
// has -1.
Record<User> AnnProfile() {
  auto user = std::make_shared<User>();
  user->Uid = 42;
  user->Name = "Ann";
  user->ChipsForWallet = 95000;
  user->Level = 17;
  user->MaxLevel = 100;
  user->AvatarName = "avatar_3";
  user->Tickets = 4;
  user->ChipsForTotal = 100000;
  user->NumberOfGamesPlayed = 12;
  return user;
}

// The four elements stand in the order of Reward's parameters, so these bytes pair with Reward(17,
// 5000, 0, 2).
constexpr std::string_view kReward17 = "94 11 CD 13 88 00 02";  // level 17: 5000 chips, no gem, 2 tickets
constexpr std::string_view kReward18 = "94 12 CD 27 10 01 03";  // level 18: 10000 chips, 1 gem, 3 tickets

// The parameters follow the wire order. Level, gem and tickets share a type, so the compiler would
// not notice two of them swapped, but the byte comparison would.
Record<RewardPrint> Reward(std::int32_t level, std::int64_t chips, std::int32_t gem, std::int32_t tickets) {
  auto reward = std::make_shared<RewardPrint>();
  reward->Level = level;
  reward->Chips = chips;
  reward->Gem = gem;
  reward->Tickets = tickets;
  return reward;
}

// The parameters follow the wire order: MakeVault(3, -1, 10000, 5) is 94 03 FF CD 27 10 05. The
// last three share a type and are easy to swap.
Record<Vault> MakeVault(std::int32_t id, std::int64_t remaining, std::int64_t chips, std::int64_t cost) {
  auto vault = std::make_shared<Vault>();
  vault->VaultId = id;
  vault->remainingTime = remaining;
  vault->Chips = chips;
  vault->TicketCost = cost;
  return vault;
}

// The remaining time sits between progress and its maximum, as on the wire: Welcome(2, 86400000,
// 10, 20000) is 94 02 CE 05 26 5C 00 0A CD 4E 20.
Record<WelcomeEvent> Welcome(std::int32_t progress, std::int64_t remaining, std::int32_t max,
                             std::int64_t reward) {
  auto event = std::make_shared<WelcomeEvent>();
  event->Progress = progress;
  event->RemainingTime = remaining;
  event->MaxProgress = max;
  event->RewardChips = reward;
  return event;
}

// "Energy Drink" of "Food & Drink" for 500, and "Crown" of "Luxury" for 10000.
constexpr std::string_view kDrink =
    "94 01 CD 01 F4 AC 45 6E 65 72 67 79 20 44 72 69 6E 6B AC 46 6F 6F 64 20 26 20 44 72 69 6E 6B";
// Four elements: id 2, cost 10000 (CD 27 10), a five-character type (A5) and a six-character
// category (A6).
constexpr std::string_view kCrown = "94 02 CD 27 10 A5 43 72 6F 77 6E A6 4C 75 78 75 72 79";

// The order is id, cost, type, category, as in the bytes. The two strings are taken by value and
// moved into the record's optional fields.
Record<GiftPrint> Gift(std::int32_t id, std::int64_t cost, std::string type, std::string category) {
  auto gift = std::make_shared<GiftPrint>();
  gift->GiftId = id;
  gift->Cost = cost;
  gift->Type = std::move(type);
  gift->Category = std::move(category);
  return gift;
}

// One option of the bet, an array of three: Stake(1, 1000, 2000) is 93 01 CD 03 E8 CD 07 D0.
Record<HighLowBetRewardOnServer> Stake(std::int32_t id, std::int64_t bet, std::int64_t reward) {
  auto stake = std::make_shared<HighLowBetRewardOnServer>();
  stake->Id = id;
  stake->Bet = bet;
  stake->Reward = reward;
  return stake;
}

// ---- The frames ----

struct FrameCase {
  // The bytes without the four-byte length. The stream test adds it with Frame, and the encoding
  // test compares without it.
  Bytes body;
  std::shared_ptr<GameResponse> expected;
};

// Builds one case from hex pieces and a setup lambda. The pieces are joined in order, so a shared
// record such as kAnn can stand between literal parts. Each piece is parsed by itself and must
// hold whole bytes. T decides the response kind, which has to agree with the key in the first
// piece.
template <typename T, typename Setup>
FrameCase Case(std::initializer_list<std::string_view> hex, Setup setup) {
  auto expected = std::make_shared<T>();
  setup(*expected);
  Bytes body;
  for (std::string_view part : hex) {
    const Bytes bytes = Hex(part);
    body.insert(body.end(), bytes.begin(), bytes.end());
  }
  return {std::move(body), std::move(expected)};
}

// Each case starts with the envelope 92, the four-digit key and the body header, whose low digit
// counts the elements with Time and ErrorCode included. Fields that the lambdas leave out must
// hold their zero, false or nil in the bytes.
std::vector<FrameCase> SessionAndTableFrames() {
  return {
      Case<AuthenticateResponse>({"92 A4 31 30 30 30 96 05 00 98 A2 74 6F A2 70 70 C0",
                                  "96 A1 54 A1 4D A1 42 C0 A1 74 A1 70 C2 C3 C3 C2 C3 C2 C3"},
                                 [](auto& r) {
                                   // LinkHelp and FooterMessage are not set and are C0 in the
                                   // bytes. The two flags left false are the outer ones of C2 C3
                                   // C3 C2.
                                   r.Time = 5;
                                   r.Legal = std::make_shared<LegalUserPrint>();
                                   r.Legal->LinkTos = "to";
                                   r.Legal->LinkPp = "pp";
                                   // A reference to the field itself, bound after the assignment,
                                   // so the lines below fill the record that the response holds.
                                   auto& text = r.Legal->LegalTextPrint = std::make_shared<LegalTextPrint>();
                                   text->Title = "T";
                                   text->Message = "M";
                                   text->Button = "B";
                                   text->Tos = "t";
                                   text->Pp = "p";
                                   r.Legal->MandatoryPpVersionUpdated = true;
                                   r.Legal->OptionalTosVersionUpdated = true;
                                   r.IsReconnectedToTable = true;
                                   r.IsFirstTimeUser = true;
                                 }),
      Case<PingResponse>({"92 A4 31 39 39 39 92 09 00"}, [](auto& r) { r.Time = 9; }),
      Case<SoftReconnectResponse>({"92 A4 31 30 37 32 93 00 00", kTable},
                                  [](auto& r) { r.TableInfo = Table(); }),
      Case<ServerRestartResponse>({"92 A4 31 30 33 35 93 00 00 A5 31 32 3A 30 30"},
                                  [](auto& r) { r.ServerRestartTime = "12:00"; }),
      Case<ForceMobileUpdateResponse>({"92 A4 33 30 30 30 95 00 00 A6 55 70 64 61 74 65 A2 4F 4B C0"},
                                      [](auto& r) {
                                        // Of the three strings the link is left unset and is C0.
                                        // The next case turns this round, with nil for the first
                                        // two and "x" for the link.
                                        r.text = "Update";
                                        r.buttonCaption = "OK";
                                      }),
      Case<OptionalMobileUpdateResponse>({"92 A4 33 30 30 31 95 00 00 C0 C0 A1 78"},
                                         [](auto& r) { r.buttonLink = "x"; }),
      Case<SignTosResponse>({"92 A4 31 30 32 35 92 01 00"}, [](auto& r) { r.Time = 1; }),
      Case<SignPpResponse>({"92 A4 31 30 32 36 92 02 03"},
                           [](auto& r) {
                             // A nonzero error code in a kind that has no fields of its own: 92 02
                             // 03 is Time 2 and ErrorCode 3.
                             r.Time = 2;
                             r.ErrorCode = 3;
                           }),
      Case<SetVariantResponse>({"92 A4 34 30 30 39 93 00 00 02"}, [](auto& r) { r.VariantGameFunnel = 2; }),
      Case<FirstTimeGameplayResponse>({"92 A4 33 30 30 32 93 00 00 CD 27 10"},
                                      [](auto& r) { r.UserWallet = 10000; }),
      Case<FetchGameStateResponse>({"92 A4 31 30 37 31 96 00 00 C3 CD 01 F4 C2 C3"},
                                   [](auto& r) {
                                     // The fifth element of the body, C2, belongs to a field not
                                     // set here. It stands between the ante 500 and the true of
                                     // IsOnPosition, so a field lost at that place would show.
                                     r.CanLeave = true;
                                     r.NewTableAnteAmount = 500;
                                     r.IsOnPosition = true;
                                   }),
      Case<UpdateGameOptionsResponse>({"92 A4 32 30 30 31 94 00 00 C3 C2"},
                                      [](auto& r) { r.AutoBuyIn = true; }),
      Case<TableTypesOutputInfoResponse>(
          {"92 A4 31 30 31 32 93 00 00 92 96 01 92 CD 03 E8 CD 27 10 64 CD 07 D0 CE 00 01 86 A0 C3",
           "96 02 C0 CD 01 F4 00 00 C2"},
          [](auto& r) {
            // The first entry has every field filled and the second almost none: its buy-in list
            // is null (C0), its limits are zero and it is disabled (C2).
            auto first = std::make_shared<TablePropertiesPrint>();
            first->Id = 1;
            first->MinMaxBuyIns = MakeList<std::int64_t>({1000, 10000});
            first->Ante = 100;
            first->PotLimit = 2000;
            first->JackpotLimit = 100000;
            first->TableEnabled = true;
            auto second = std::make_shared<TablePropertiesPrint>();
            second->Id = 2;
            second->Ante = 500;
            r.TablePropertiesPrints = MakeList<Record<TablePropertiesPrint>>({first, second});
          }),
      Case<QuickPlayResponse>({"92 A4 31 30 30 31 92 00 00"}, [](auto&) {}),
      Case<JoinTableResponse>({"92 A4 31 30 30 32 96", kTime, "00", kTable, "C3 03 01"},
                              [](auto& r) {
                                // The body header is 96: kTime, the error code, the whole table as
                                // one element, then C3 03 01 for the three first-time fields. The
                                // 19 elements inside the table do not count towards the six.
                                r.Time = 1700000000000;
                                r.TableInfo = Table();
                                r.IsFirstTimeUser = true;
                                r.FirstTimeUserTotalRoundCount = 3;
                                r.FirstTimeUserTrialNo = 1;
                              }),
      Case<ReconnectTableResponse>({"92 A4 31 30 32 33 96 00 00 C0 C2 00 00"}, [](auto&) {}),
      Case<PlayerJoinResponse>({"92 A4 31 30 30 35 93 00 00", kBob}, [](auto& r) { r.User = Bob(); }),
      Case<FetchBuyInInfoResponse>({"92 A4 31 30 34 35 98 00 00 CD 01 F4 CD 03 E8 CD 27 10 C3 C2 CD 13 88"},
                                   [](auto& r) {
                                     // BuyInAtMax stays false and is the C2 between the true of
                                     // AutoBuyIn and the wallet, 5000.
                                     r.BuyIn = 500;
                                     r.Min = 1000;
                                     r.Max = 10000;
                                     r.AutoBuyIn = true;
                                     r.Wallet = 5000;
                                   }),
      Case<SitToPositionResponse>({"92 A4 31 30 34 31 93 00 00", kAnn}, [](auto& r) { r.GameUser = Ann(); }),
      Case<StandFromPositionResponse>({"92 A4 31 30 34 30 93 00 00", kBob},
                                      [](auto& r) { r.GameUser = Bob(); }),
      Case<LeaveTableResponse>({"92 A4 31 30 31 37 94 00 00 03 2A"},
                               [](auto& r) {
                                 // The seat comes before the user id: 03, then 2A for 42.
                                 r.Position = 3;
                                 r.UserId = 42;
                               }),
      Case<LeaveTableToJoinSimilarOneResponse>({"92 A4 31 30 38 31 94 00 00 06 07"},
                                               [](auto& r) {
                                                 // The same layout as the case above under another
                                                 // key, so the key alone tells the two kinds apart.
                                                 r.Position = 6;
                                                 r.UserId = 7;
                                               }),
      Case<JoinSimilarTableResponse>({"92 A4 31 30 38 30 92 00 00"}, [](auto&) {}),
      Case<KickUserFromTableResponse>({"92 A4 31 30 32 38 92 03 00"}, [](auto& r) { r.Time = 3; }),
      Case<KickUserWhoDoesNotHaveEnoughChipsResponse>({"92 A4 31 30 33 36 92 04 01"},
                                                      [](auto& r) {
                                                        r.Time = 4;
                                                        r.ErrorCode = 1;
                                                      }),
  };
}

// Time has a different small value in many of these cases, which ties a decoded message to its own
// frame when one of them fails.
std::vector<FrameCase> JackpotAndOpeningFrames() {
  return {
      Case<JackpotInformationOutputResponse>({"92 A4 31 30 35 33 94 00 00 3C 03"},
                                             [](auto& r) {
                                               // 3C is 60. Both numbers are one byte, so their
                                               // order is all that separates them.
                                               r.jackpotResetTime = 60;
                                               r.numberOfCheckedUsersToGiveJackpot = 3;
                                             }),
      Case<JackpotResetResponse>({"92 A4 31 30 33 34 94 00 00 CD 09 C4 CD 0E 10"},
                                 [](auto& r) {
                                   r.UpdatedJackpotAmount = 2500;
                                   r.JackpotRemainingTime = 3600;
                                 }),
      Case<JackpotWinnerResponse>({"92 A4 31 30 33 33 96 00 00", kAnn, "CD 27 10 CD 01 F4 CD 13 88"},
                                  [](auto& r) {
                                    // A full user record, then three amounts: the updated jackpot
                                    // 10000 and the earned 500 and 5000. The values differ so that
                                    // two swapped fields cannot compare equal.
                                    r.GameUser = Ann();
                                    r.UpdatedJackpotAmount = 10000;
                                    r.EarnedGameChips = 500;
                                    r.EarnedJackpotChips = 5000;
                                  }),
      Case<JackpotWinnerAsADealerOutputResponse>({"92 A4 31 30 33 38 95 00 00", kBob, "CD 07 D0 91 00"},
                                                 [](auto& r) {
                                                   // Card(0) has the default id and is still a present
                                                   // record, 91 00, which differs from a null trump,
                                                   // C0.
                                                   r.GameUser = Bob();
                                                   r.UpdatedJackpotAmount = 2000;
                                                   r.Trump = Card(0);
                                                 }),
      Case<GameCountDownResponse>({"92 A4 31 30 30 34 93 0C 00 0A"},
                                  [](auto& r) {
                                    // 0C is the time, 12, and 0A the countdown, 10, with the zero
                                    // error code between them.
                                    r.Time = 12;
                                    r.CountDownDuration = 10;
                                  }),
      Case<UserInfoUpdateResponse>({"92 A4 31 30 31 30 93 10 00", kTable},
                                   [](auto& r) {
                                     // The table is the only field after Time and ErrorCode, so
                                     // the body header is 93 although 19 elements are nested
                                     // inside.
                                     r.Time = 16;
                                     r.TableInfo = Table();
                                   }),
      Case<DealerPositionResponse>({"92 A4 31 30 30 39 93 0F 00 04"},
                                   [](auto& r) {
                                     r.Time = 15;
                                     r.DealerPosition = 4;
                                   }),
      Case<StartHandDistributionResponse>({"92 A4 31 30 37 30 92 21 00"}, [](auto& r) { r.Time = 33; }),
      Case<PlayerHandResponse>({"92 A4 31 30 30 38 94 0E 00", kAcesAndKing, "2A"},
                               [](auto& r) {
                                 // The hand takes three array levels: the record (91), its list of
                                 // five (95) and one array per card. The user id follows the hand
                                 // as the fourth body element.
                                 r.Time = 14;
                                 r.ServerHand = Hand({0, 13, 26, 39, 51});
                                 r.Uid = 42;
                               }),
      Case<GameStartResponse>({"92 A4 31 30 30 36 93", kTime, "00 0F"},
                              [](auto& r) {
                                // This time needs more than 32 bits, so it fills nine bytes where
                                // the neighbouring cases use one.
                                r.Time = 1700000000000;
                                r.CheckOrFoldTime = 15;
                              }),
      Case<TrumpInfoResponse>({"92 A4 31 30 31 38 93 14 00 91 26"},
                              [](auto& r) {
                                // The card is a direct field here, with no list around it: 91 26.
                                r.Time = 20;
                                r.Trump = Card(38);
                              }),
  };
}

std::vector<FrameCase> DecisionAndTrickFrames() {
  return {
      Case<ReconnectedOnCheckOrFoldResponse>({"92 A4 31 30 38 36 93", kTime, "00 0C"},
                                             [](auto& r) {
                                               r.Time = 1700000000000;
                                               r.CheckOrFoldTime = 12;
                                             }),
      Case<CheckOrFoldResponse>({"92 A4 31 30 30 33 95 0B 00 03 C3 2A"},
                                [](auto& r) {
                                  // The choice stands between the seat and the user id: 03 C3 2A.
                                  r.Time = 11;
                                  r.Position = 3;
                                  r.Choice = true;
                                  r.Uid = 42;
                                }),
      Case<CheckOrFoldDecisionResponse>({"92 A4 33 30 30 33 93 24 00", kBob},
                                        [](auto& r) {
                                          // One user directly as a field. The next kind has a list
                                          // in the same place, which puts a 92 before the two
                                          // users.
                                          r.Time = 36;
                                          r.User = Bob();
                                        }),
      Case<CheckOrFoldDecisionsResponse>({"92 A4 31 30 33 30 93 18 00 92", kAnn, kBob},
                                         [](auto& r) {
                                           r.Time = 24;
                                           r.Users = MakeList<Record<GameUser>>({Ann(), Bob()});
                                         }),
      Case<StartDiscardResponse>({"92 A4 31 30 30 37 93 0D 00 14"},
                                 [](auto& r) {
                                   r.Time = 13;
                                   r.DiscardTime = 20;
                                 }),
      Case<RecommendedCardsToDiscardResponse>({"92 A4 34 30 30 30 93 28 00 91 92 91 16 91 13"},
                                              [](auto& r) {
                                                // The ids 22 and 19 are not in ascending order, so
                                                // sorting the list on either way through would be
                                                // noticed.
                                                r.Time = 40;
                                                r.RecommendedCards = Hand({22, 19});
                                              }),
      Case<UserHandUpdateResponse>({"92 A4 31 30 32 34 94 17 00 91 95 91 00 91 0B 91 05 91 28 91 2D 2A"},
                                   [](auto& r) {
                                     // Five cards in the order 0, 11, 5, 40, 45, followed by the
                                     // owner's id 42. The 91 in front of the 95 is the hand
                                     // record.
                                     r.Time = 23;
                                     r.NewHand = Hand({0, 11, 5, 40, 45});
                                     r.Uid = 42;
                                   }),
      Case<CardDiscardDecisionResponse>({"92 A4 33 30 30 34 93 25 00", kAnn},
                                        [](auto& r) {
                                          r.Time = 37;
                                          r.User = Ann();
                                        }),
      Case<CardDiscardDecisionsResponse>({"92 A4 31 30 33 31 93 19 00 91", kAnn},
                                         [](auto& r) {
                                           // A list of one user is 91 and then the record. Without
                                           // the 91 these would be the bytes of the single-user
                                           // kind above.
                                           r.Time = 25;
                                           r.Users = MakeList<Record<GameUser>>({Ann()});
                                         }),
      Case<ThrowableCardsResponse>({"92 A4 31 30 32 32 93 16 00 93 91 00 91 0D 91 33"},
                                   [](auto& r) {
                                     // A bare list of cards: the list header 93 directly follows
                                     // the error code, with no hand record in between.
                                     r.Time = 22;
                                     r.ThrowableCards = Cards({0, 13, 51});
                                   }),
      Case<TurnInfoResponse>({"92 A4 31 30 31 35 95 12 00 03 2A 0F"},
                             [](auto& r) {
                               // After Time 18 and the error code come the seat 3, the user id 42
                               // and the turn time 15, one byte each.
                               r.Time = 18;
                               r.CurrentPosition = 3;
                               r.Uid = 42;
                               r.TurnTime = 15;
                             }),
      Case<ThrownCardResponse>({"92 A4 31 30 31 36 97 13 00 03 2A 91 14 92 91 26 91 14 91 26"},
                               [](auto& r) {
                                 // Three card fields in a row with different shapes: the thrown
                                 // card 91 14, the trick of two 92 91 26 91 14, and the winning
                                 // card 91 26. The thrown card is the last of the trick and is not
                                 // the winning one, so the fields cannot be confused without
                                 // failing.
                                 r.Time = 19;
                                 r.Position = 3;
                                 r.Uid = 42;
                                 r.ServerCard = Card(20);
                                 r.MiddleDeck = Cards({38, 20});
                                 r.WinningCard = Card(38);
                               }),
      Case<TurnResultResponse>({"92 A4 31 30 31 39 95 15 00 03 2A", kTable},
                               [](auto& r) {
                                 // The winner's seat and id come before the table snapshot, which
                                 // is the last element.
                                 r.Time = 21;
                                 r.WinnerPosition = 3;
                                 r.Uid = 42;
                                 r.TableInfo = Table();
                               }),
      Case<ExceededPotAmountResponse>({"92 A4 31 30 35 31 93 1E 00 CD 01 2C"},
                                      [](auto& r) {
                                        // 300 is 0x012C, so the amount takes the 16-bit form CD 01
                                        // 2C.
                                        r.Time = 30;
                                        r.ExceededPotAmount = 300;
                                      }),
      Case<RoundEndResponse>({"92 A4 31 30 31 33 96 11 00 91", kAnn, "91", kBob, "CD 28 3C CD 03 E8"},
                             [](auto& r) {
                               // Two lists of the same record type stand side by side. Ann is in
                               // the first and Bob in the second, so exchanging the lists would
                               // fail. The amounts are 10300 (CD 28 3C) and 1000 (CD 03 E8).
                               r.Time = 17;
                               r.Winners = MakeList<Record<GameUser>>({Ann()});
                               r.Kavriks = MakeList<Record<GameUser>>({Bob()});
                               r.UpdatedJackpotAmount = 10300;
                               r.CurrentTablePotAmount = 1000;
                             }),
  };
}

std::vector<FrameCase> SocialFrames() {
  return {
      Case<GetChatMessageResponse>({"92 A4 34 30 31 33 94 34 00 07 2A"},
                                   [](auto& r) {
                                     // Time 52 is 34, then come the message id 7 and the sender
                                     // 42.
                                     r.Time = 52;
                                     r.MessageId = 7;
                                     r.SenderUid = 42;
                                   }),
      Case<GetChatEmojiResponse>({"92 A4 34 30 31 34 94 35 00 0B CF 00 00 00 02 18 71 1A 00"},
                                 [](auto& r) {
                                   // The sender's id is above 4294967295, so it takes the
                                   // nine-byte form and would be cut short by a 32-bit field.
                                   r.Time = 53;
                                   r.MessageId = 11;
                                   r.SenderUid = 9000000000;
                                 }),
      Case<FetchAllGiftsResponse>({"92 A4 34 30 30 36 93 2E 00 92", kDrink, kCrown},
                                  [](auto& r) {
                                    // The list header 92 ends the first piece, and the two gifts
                                    // follow as the next pieces in the same order as here.
                                    r.Time = 46;
                                    r.GiftPrints = MakeList<Record<GiftPrint>>(
                                        {Gift(1, 500, "Energy Drink", "Food & Drink"),
                                         Gift(2, 10000, "Crown", "Luxury")});
                                  }),
      Case<SentGiftsResponse>({"92 A4 34 30 30 37 95 2F 00 91", kAnn, kBob, kCrown},
                              [](auto& r) {
                                // The receivers are a list (91 and Ann), while the sender is a
                                // single record and so Bob follows with no list header. The gift
                                // closes the body.
                                r.Time = 47;
                                r.ReceiverGameUsers = MakeList<Record<GameUser>>({Ann()});
                                r.SenderGameUser = Bob();
                                r.SendedGiftPrint = Gift(2, 10000, "Crown", "Luxury");
                              }),
      Case<GiftBlockPreferenceUpdatedResponse>({"92 A4 34 30 30 38 94 30 00 2A C3"},
                                               [](auto& r) {
                                                 r.Time = 48;
                                                 r.Uid = 42;
                                                 r.BlockGiftsUpdated = true;
                                               }),
      Case<HighLowBetIsAvailableResponse>({"92 A4 34 30 31 30 93 31 00 C3"},
                                          [](auto& r) {
                                            r.Time = 49;
                                            r.IsAvailable = true;
                                          }),
      Case<HighLowBetStartResponse>(
          {"92 A4 34 30 31 31 94 32 00 91 18 91 92 93 00 0A 14 93 01 CD 03 E8 CD 07 D0"},
          [](auto& r) {
            // The card 24 is 91 18. After it the stakes take three levels: 91 for the rewards
            // record, 92 for its list, and 93 for each stake.
            r.Time = 50;
            r.Card = Card(24);
            r.HighLowBetRewardsOnServer = std::make_shared<HighLowBetRewardsOnServer>();
            r.HighLowBetRewardsOnServer->HighLowBetRewardListOnServer =
                MakeList<Record<HighLowBetRewardOnServer>>({Stake(0, 10, 20), Stake(1, 1000, 2000)});
          }),
      Case<HighLowBetPlayResponse>({"92 A4 34 30 31 32 96 33 00", kAnn, "C3 91 30 CD 07 D0"},
                                   [](auto& r) {
                                     // A full user, the win flag C3, the card 48 as 91 30, and
                                     // 2000 chips. With Time and ErrorCode this makes the six
                                     // elements of the header 96.
                                     r.Time = 51;
                                     r.User = Ann();
                                     r.Win = true;
                                     r.RandomCard = Card(48);
                                     r.ResultChips = 2000;
                                   }),
  };
}

std::vector<FrameCase> ProfileFrames() {
  return {
      Case<FetchUserProfileResponse>({"92 A4 31 30 33 39 93 1A 00 91", kAnnProfile},
                                     [](auto& r) {
                                       // The profile record holds one element, the user, which is
                                       // why 91 stands before the ten-element record. Both levels
                                       // have to be created here.
                                       r.Time = 26;
                                       r.UserProfile = std::make_shared<UserProfile>();
                                       r.UserProfile->User = AnnProfile();
                                     }),
      Case<UserGameStatisticsResponse>(
          {"92 A4 33 30 31 30 93 26 00 9E 0C 05 03 04 28 1E CD 3A 98 01 02 06 12",
           "CF 00 00 00 01 2A 05 F2 00 A3 41 6E 6E CE 00 01 73 18"},
          [](auto& r) {
            r.Time = 38;
            // The 14 values (9E) follow the field order and are all different, so two exchanged
            // counters would fail. 5000000000 is 0x12A05F200, which needs the 64-bit form.
            auto& s = r.gameStatistics = std::make_shared<GameStatistics>();
            s->NumberOfGamesPlayed = 12;
            s->NumberOfGamesWon = 5;
            s->LongestWinningStreak = 3;
            s->LongestLosingStreak = 4;
            s->NumberOfTricksWon = 40;
            s->NumberOfTrumpThrows = 30;
            s->HighestWonChipsWithJackpot = 15000;
            s->NumberOfTimesWinningAllTricksAndJackpot = 1;
            s->NumberOfTimesAGameByThrowingTrumpAceAsDealer = 2;
            s->NumberOfKavriks = 6;
            s->NumberOfTricksWonByTrump = 18;
            s->TotalChipsWonWithJackpot = 5000000000;
            s->UserName = "Ann";
            s->UserWallet = 95000;
          }),
      Case<UserLevelInfoResponse>(
          {"92 A4 31 30 35 32 96 1F 00 11 92", kReward17, kReward18, "CD 01 F4 C2"},
          [](auto& r) {
            // The current level 17 precedes the list of two rewards. 500 follows, and the final C2
            // is the collected-all flag left at false.
            r.Time = 31;
            r.CurrentLevel = 17;
            r.LevelRewards = MakeList<Record<RewardPrint>>({Reward(17, 5000, 0, 2), Reward(18, 10000, 1, 3)});
            r.NeededExperienceToLevelUp = 500;
          }),
      Case<LevelUpResponse>(
          {"92 A4 31 30 34 33 96 1C 00 12", kReward18, "A8 6C 65 76 65 6C 5F 31 38 CD 12 34"},
          [](auto& r) {
            // 4660 is 0x1234, so its bytes CD 12 34 are easy to find in a dump. The level name is
            // a string of eight characters, A8.
            r.Time = 28;
            r.NewLevel = 18;
            r.RewardPrint = Reward(18, 10000, 1, 3);
            r.LevelNameKey = "level_18";
            r.ExperienceForTotal = 4660;
          }),
      Case<LevelRewardIsTakenResponse>({"92 A4 31 30 34 34 95 1D 00", kAnnProfile, kReward17, "CD 12 34"},
                                       [](auto& r) {
                                         // The user is the profile record of ten elements and
                                         // stands directly in the body, without the wrapper that
                                         // FetchUserProfileResponse has.
                                         r.Time = 29;
                                         r.User = AnnProfile();
                                         r.RewardPrint = Reward(17, 5000, 0, 2);
                                         r.ExperienceForTotal = 4660;
                                       }),
  };
}

std::vector<FrameCase> RewardFrames() {
  return {
      Case<RewardCenterOutputResponse>(
          {"92 A4 31 30 34 32 9B 1B 00 91", kReward17, "CD 12 34 11 CD 11 94 CD 13 88",
           "93 94 01 00 CD 03 E8 01 94 02 CE 00 36 EE 80 CD 13 88 03 94 03 FF CD 27 10 05", "CD 13 88 04",
           kReward18},
          [](auto& r) {
            // Eleven elements (9B) spread over five pieces: the experience values 4660, 17, 4500
            // and 5000 stand between the reward list and the vaults. The reward at the end is a
            // single record, not a list.
            r.Time = 27;
            r.LevelRewards = MakeList<Record<RewardPrint>>({Reward(17, 5000, 0, 2)});
            r.CurrentExperience = 4660;
            r.CurrentLevel = 17;
            r.CurrentLevelInitialExperience = 4500;
            r.NextLevelExperience = 5000;
            // The three vaults have remaining times of 0, 3600000 and -1, so the field is seen as
            // one byte, as a 32-bit integer and as a negative number.
            r.Vaults = MakeList<Record<Vault>>(
                {MakeVault(1, 0, 1000, 1), MakeVault(2, 3600000, 5000, 3), MakeVault(3, -1, 10000, 5)});
            r.Chips = 5000;
            r.Tickets = 4;
            r.CurrentLevelsReward = Reward(18, 10000, 1, 3);
          }),
      Case<VaultRewardIsTakenResponse>({"92 A4 33 31 30 30 97 27 00", kAnnProfile, "CD 03 E8 01 18 01"},
                                       [](auto& r) {
                                         // After the user come 1000, 1, 24 and 1. The type id and
                                         // the ticket cost are equal here, so this frame does not
                                         // show which of the two is first.
                                         r.Time = 39;
                                         r.User = AnnProfile();
                                         r.VaultRewardChips = 1000;
                                         r.VaultTypeId = 1;
                                         r.VaultDurationInHours = 24;
                                         r.TicketCost = 1;
                                       }),
      Case<EarnedExperienceDuringBonusResponse>({"92 A4 32 30 30 33 93 23 00 CD 01 2C"},
                                                [](auto& r) {
                                                  r.Time = 35;
                                                  r.earnedExperience = 300;
                                                }),
      Case<ChipChangeForMyUserResponse>({"92 A4 31 30 35 34 93 20 00 CE 00 01 86 A0"},
                                        [](auto& r) {
                                          // 100000 is 0x000186A0. It is above 65535 and so takes
                                          // the 32-bit form CE.
                                          r.Time = 32;
                                          r.Chips = 100000;
                                        }),
      Case<UpdateTicketsResponse>({"92 A4 32 30 30 32 93 22 00 07"},
                                  [](auto& r) {
                                    r.Time = 34;
                                    r.Tickets = 7;
                                  }),
      Case<WelcomeEventStartResponse>({"92 A4 34 30 30 31 93 29 00 94 02 CE 05 26 5C 00 0A CD 4E 20"},
                                      [](auto& r) {
                                        // 86400000 is 0x05265C00 and lies between the progress 2
                                        // and the maximum 10. The reward 20000 is CD 4E 20.
                                        r.Time = 41;
                                        r.WelcomeEvent = Welcome(2, 86400000, 10, 20000);
                                      }),
      Case<WelcomeEventIsOverResponse>({"92 A4 34 30 30 32 92 2A 00"}, [](auto& r) { r.Time = 42; }),
      Case<WelcomeEventProgressUpdatedResponse>(
          {"92 A4 34 30 30 33 93 2B 00 94 03 CE 05 26 5C 00 0A CD 4E 20"},
          [](auto& r) {
            r.Time = 43;
            r.WelcomeEvent = Welcome(3, 86400000, 10, 20000);
          }),
      Case<WelcomeEventRewardResponse>({"92 A4 34 30 30 34 94 2C 00 CE 00 01 D4 C0 94 0A 00 0A CD 4E 20"},
                                       [](auto& r) {
                                         // The updated chips, 120000, come before the event.
                                         // Progress equals the maximum, 10, and the remaining time
                                         // is 0.
                                         r.Time = 44;
                                         r.UpdatedChips = 120000;
                                         r.WelcomeEvent = Welcome(10, 0, 10, 20000);
                                       }),
      Case<WelcomeEventFetchUserResponse>({"92 A4 34 30 30 35 93 2D 00 94 0A D1 FC 18 0A CD 4E 20"},
                                          [](auto& r) {
                                            // A negative remaining time is carried as it is: -1000
                                            // is D1 FC 18. It must not be raised to zero on the
                                            // way in or out.
                                            r.Time = 45;
                                            r.WelcomeEvent = Welcome(10, -1000, 10, 20000);
                                          }),
      // A countdown and an empty round end in one batch.
      Case<CompositeResponse>({"92 A4 34 39 39 39 93 36 00 92 92 A4 31 30 30 34 93 00 00 05",
                               "92 A4 31 30 31 33 96 00 00 90 90 00 00"},
                              [](auto& r) {
                                // The entries are complete envelopes with their own key, Time and
                                // ErrorCode. Time 54 belongs to the batch, and the inner messages
                                // keep 0.
                                r.Time = 54;
                                auto countDown = std::make_shared<GameCountDownResponse>();
                                countDown->CountDownDuration = 5;
                                auto roundEnd = std::make_shared<RoundEndResponse>();
                                // Created as empty lists to match 90 90. Null lists would be
                                // written as C0 and compare as different.
                                roundEnd->Winners = MakeList<Record<GameUser>>();
                                roundEnd->Kavriks = MakeList<Record<GameUser>>();
                                // The order of the Add calls is the order of the entries on the
                                // wire, the countdown first.
                                r.Add(countDown);
                                r.Add(roundEnd);
                              }),
  };
}

// Joins the groups into one list and builds it anew on each call, so the tests share no objects. A
// group function that is missing from the loop below leaves its kinds untested, which the coverage
// test at the end reports.
std::vector<FrameCase> AllFrames() {
  std::vector<FrameCase> all;
  for (auto part : {SessionAndTableFrames(), JackpotAndOpeningFrames(), DecisionAndTrickFrames(),
                    SocialFrames(), ProfileFrames(), RewardFrames()}) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Every frame, as one stream, cut in chunks of 7 bytes and decoded by the formatter.
TEST(ResponseFramesTest, EveryKindDecodesByteExactFromAStreamOfFrames) {
  const std::vector<FrameCase> cases = AllFrames();
  Bytes stream;
  for (const auto& c : cases) {
    // Frame puts the length in front of the body, and the frames are then laid end to end with
    // nothing between them.
    const Bytes frame = testing::Frame(c.body);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  // One parser for the whole stream, declared outside the loop, because it has to hold the
  // unfinished frame from one chunk to the next.
  MsgPackParser parser;
  std::vector<SocketMessageEventArgs> bodies;
  // The shortest frame here is 13 bytes, 4 of length and 9 of body, so no frame fits in one chunk
  // of 7. Chunk borders fall at shifting places, inside lengths as well as bodies.
  for (std::size_t at = 0; at < stream.size(); at += 7) {
    // The last chunk is cut to what is left, since subspan must not reach past the end. A stream
    // of 20 bytes would go in as 7, 7 and 6.
    const auto chunk =
        std::span<const std::uint8_t>(stream).subspan(at, std::min<std::size_t>(7, stream.size() - at));
    // A chunk that completes no frame yields nothing, and the loop body does not run.
    for (auto& body : parser.ParseMessage(chunk)) bodies.push_back(std::move(body));
  }
  // Stops the test on a wrong count, because the loop below indexes both lists with the same i.
  ASSERT_EQ(bodies.size(), cases.size());

  const MessageFormatter formatter;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const FrameCase& c = cases[i];
    SCOPED_TRACE(std::string(c.expected->Type));
    // Checks the cutting apart from the decoding: the body must come out byte for byte and without
    // its length.
    EXPECT_EQ(bodies[i].Bytes, c.body);
    const auto decoded = formatter.FormatResponse(bodies[i].Bytes);
    // The lines below read through the pointer, so a body that decodes to nothing ends the test
    // here.
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Type, c.expected->Type);
    // Equals compares the contents of the two messages. On a mismatch both are printed as JSON,
    // decoded first and expected second.
    EXPECT_TRUE(Equals(*decoded, *c.expected)) << ToJson(*decoded) << "\n" << ToJson(*c.expected);
  }
}

// The opposite direction. Exact equality holds only while the hand-written bytes use the shortest
// integer and header forms and spell out every trailing field, default or not. A frame that the
// decoder would merely tolerate fails here.
TEST(ResponseFramesTest, EveryKindEncodesToExactlyItsFrame) {
  for (const auto& c : AllFrames()) {
    SCOPED_TRACE(std::string(c.expected->Type));
    EXPECT_EQ(ByteSerializer::Instance().Serialize(c.expected.get()), c.body);
  }
}

// The frames above cover the whole response union, each kind once.
TEST(ResponseFramesTest, TheFramesCoverEveryResponseKind) {
  // A multiset keeps duplicates, so a kind framed twice fails the comparison just as a missing one
  // does.
  std::multiset<std::int32_t> framed;
  for (const auto& c : AllFrames()) framed.insert(static_cast<std::int32_t>(c.expected->Code));
  std::multiset<std::int32_t> known;
  for (const auto& kind : ResponseUnionKinds()) known.insert(kind.key);
  // The fixed count catches a change of the union itself. A new kind needs a frame in one of the
  // groups above and a higher number here.
  EXPECT_EQ(known.size(), 75u);
  EXPECT_EQ(framed, known);
}

}  // namespace
}  // namespace kavrik::net::protocol
