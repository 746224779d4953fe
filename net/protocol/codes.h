// RequestCode and ResponseCode: the code of every game-server message kind. A member's number is
// the kind's union key; its name is the one reported (to the crash reporter, in logs) for a
// failed response. QoSPingReply (1037) exists in both and no message class carries it.
//
// Each enumeration is declared from one list, which also gives its name table (ToString).
// Constant data; any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

// Each entry is X(name, number) with no comma between entries, because the macro passed as X
// supplies it. Every line but the last needs its closing backslash, and a line comment inside the
// list would swallow the entries after it. A repeated name fails to compile, but a repeated number
// does not: it would leave two names for one value. The numbers 1011, 1020 and 1021 occur here and
// not among the responses, so not every request has a response of the same number.
#define KAVRIK_REQUEST_CODES(X)        \
  X(Authenticate, 1000)                \
  X(QuickPlay, 1001)                   \
  X(JoinTable, 1002)                   \
  X(CheckOrFold, 1003)                 \
  X(DiscardCard, 1011)                 \
  X(TableTypesOutput, 1012)            \
  X(ThrowCard, 1016)                   \
  X(LeaveTable, 1017)                  \
  X(FillWithBot, 1020)                 \
  X(DestroyTable, 1021)                \
  X(SignTos, 1025)                     \
  X(SignPp, 1026)                      \
  X(QoSPingReply, 1037)                \
  X(FetchUserProfile, 1039)            \
  X(StandFromPosition, 1040)           \
  X(SitToPosition, 1041)               \
  X(FetchRewardCenterInfo, 1042)       \
  X(TakeReward, 1044)                  \
  X(FetchBuyInInfo, 1045)              \
  X(UserLevelInfo, 1052)               \
  X(JackpotInformationOutput, 1053)    \
  X(FetchGameState, 1071)              \
  X(SoftReconnect, 1072)               \
  X(JoinSimilarTable, 1080)            \
  X(Ping, 1999)                        \
  X(UpdateGameOptions, 2001)           \
  X(EarnedExperienceDuringBonus, 2003) \
  X(UserGameStatistics, 3010)          \
  X(VaultRewardIsTaken, 3100)          \
  X(WelcomeEventStart, 4001)           \
  X(WelcomeEventFetchUser, 4005)       \
  X(FetchAllGifts, 4006)               \
  X(SendGift, 4007)                    \
  X(SetBlockGifts, 4008)               \
  X(SetVariant, 4009)                  \
  X(HighLowBetIsAvailable, 4010)       \
  X(HighLowBetStart, 4011)             \
  X(HighLowBetPlay, 4012)              \
  X(SendChatMessage, 4013)             \
  X(SendChatEmoji, 4014)               \
  X(Composite, 4999)

// A number shared with the request list may carry another name: 1016 is ThrowCard there and
// ThrownCard here, 1044 is TakeReward there and LevelRewardIsTaken here. Match the two lists by
// number, not by name. Many numbers, such as 1004 to 1010, exist only here. Take care with near
// twins: CheckOrFoldDecisions is 1030 but CheckOrFoldDecision is 3003, and CardDiscardDecisions is
// 1031 but CardDiscardDecision is 3004.
#define KAVRIK_RESPONSE_CODES(X)                     \
  X(Authenticate, 1000)                              \
  X(QuickPlay, 1001)                                 \
  X(JoinTable, 1002)                                 \
  X(CheckOrFold, 1003)                               \
  X(GameCountDown, 1004)                             \
  X(PlayerJoined, 1005)                              \
  X(GameStart, 1006)                                 \
  X(StartDiscard, 1007)                              \
  X(PlayerHand, 1008)                                \
  X(DealerPosition, 1009)                            \
  X(UserInfoUpdate, 1010)                            \
  X(TableTypesOutput, 1012)                          \
  X(RoundEnd, 1013)                                  \
  X(TurnInfo, 1015)                                  \
  X(ThrownCard, 1016)                                \
  X(LeaveTable, 1017)                                \
  X(TrumpInfo, 1018)                                 \
  X(TurnResult, 1019)                                \
  X(ThrowableCards, 1022)                            \
  X(ReconnectTable, 1023)                            \
  X(UserHandUpdate, 1024)                            \
  X(SignTos, 1025)                                   \
  X(SignPp, 1026)                                    \
  X(KickUserFromTable, 1028)                         \
  X(CheckOrFoldDecisions, 1030)                      \
  X(CardDiscardDecisions, 1031)                      \
  X(JackpotWinner, 1033)                             \
  X(JackpotReset, 1034)                              \
  X(ServerRestartNotification, 1035)                 \
  X(KickUserWhoDoesNotHaveEnoughChipsResponse, 1036) \
  X(QoSPingReply, 1037)                              \
  X(JackpotWinnerAsADealerOutput, 1038)              \
  X(FetchUserProfile, 1039)                          \
  X(StandFromPosition, 1040)                         \
  X(SitToPositionResponse, 1041)                     \
  X(RewardCenterOutput, 1042)                        \
  X(LevelUp, 1043)                                   \
  X(LevelRewardIsTaken, 1044)                        \
  X(FetchBuyInInfo, 1045)                            \
  X(ExceededPotAmount, 1051)                         \
  X(UserLevelInfo, 1052)                             \
  X(JackpotInformationOutput, 1053)                  \
  X(ChipChangeForMyUser, 1054)                       \
  X(StartHandDistribution, 1070)                     \
  X(FetchGameState, 1071)                            \
  X(SoftReconnect, 1072)                             \
  X(JoinSimilarTable, 1080)                          \
  X(LeaveTableToJoinSimilarOneResponse, 1081)        \
  X(ReconnectedOnCheckOrFold, 1086)                  \
  X(Ping, 1999)                                      \
  X(UpdateGameOptions, 2001)                         \
  X(UpdateTickets, 2002)                             \
  X(EarnedExperienceDuringBonusResponse, 2003)       \
  X(ForceMobileUpdate, 3000)                         \
  X(OptionalMobileUpdate, 3001)                      \
  X(FirstTimeGameplay, 3002)                         \
  X(CheckOrFoldDecision, 3003)                       \
  X(CardDiscardDecision, 3004)                       \
  X(UserGameStatistics, 3010)                        \
  X(VaultRewardIsTaken, 3100)                        \
  X(RecommendedCardsToDiscard, 4000)                 \
  X(WelcomeEventStart, 4001)                         \
  X(WelcomeEventIsOver, 4002)                        \
  X(WelcomeEventProgressUpdated, 4003)               \
  X(WelcomeEventReward, 4004)                        \
  X(WelcomeEventFetchUser, 4005)                     \
  X(FetchAllGifts, 4006)                             \
  X(SentGifts, 4007)                                 \
  X(GiftBlockPreferenceUpdated, 4008)                \
  X(SetVariant, 4009)                                \
  X(HighLowBetIsAvailable, 4010)                     \
  X(HighLowBetStart, 4011)                           \
  X(HighLowBetPlay, 4012)                            \
  X(GetChatMessage, 4013)                            \
  X(GetChatEmoji, 4014)                              \
  X(Composite, 4999)

namespace kavrik::net::protocol {

// X(Ping, 1999) becomes "Ping = (1999),". As each member has an explicit number, entries can be
// added or moved without renumbering the others; the comma left after the last one is legal in an
// enumeration.
#define KAVRIK_CODE_MEMBER(name, number) name = (number),
// Ping of RequestCode becomes {RequestCode::Ping, "Ping"}, followed by a comma. The text is made
// from the member's own name, so renaming a member also changes the name that is reported.
#define KAVRIK_CODE_ENTRY(Enum, name) {Enum::name, #name},
// The lists pass a name and a number, while a table entry needs the enumeration and the name;
// these two adapters add the one and drop the other.
#define KAVRIK_REQUEST_CODE_ENTRY(name, number) KAVRIK_CODE_ENTRY(RequestCode, name)
#define KAVRIK_RESPONSE_CODE_ENTRY(name, number) KAVRIK_CODE_ENTRY(ResponseCode, name)

// The fixed 32-bit type lets any std::int32_t be cast to the enumeration, listed or not, so
// holding a RequestCode does not prove that its number is in the list.
enum class RequestCode : std::int32_t { KAVRIK_REQUEST_CODES(KAVRIK_CODE_MEMBER) };
// A separate type from RequestCode: the scoped enumerations do not convert to each other, so a
// request code cannot be passed as a response code without a cast.
enum class ResponseCode : std::int32_t { KAVRIK_RESPONSE_CODES(KAVRIK_CODE_MEMBER) };

// Expanded at compile time from the same list as the enumeration, so a new entry gets its name
// without a second edit. The helper macros must still be defined here, since a list expands where
// it is used; the lists themselves stay defined for files that include this one.
inline constexpr auto kRequestCodeNames =
    core::MakeEnumTable<RequestCode>({KAVRIK_REQUEST_CODES(KAVRIK_REQUEST_CODE_ENTRY)});
// Being inline, the table is one object shared by all source files that include this header.
inline constexpr auto kResponseCodeNames =
    core::MakeEnumTable<ResponseCode>({KAVRIK_RESPONSE_CODES(KAVRIK_RESPONSE_CODE_ENTRY)});

#undef KAVRIK_CODE_MEMBER
#undef KAVRIK_CODE_ENTRY
#undef KAVRIK_REQUEST_CODE_ENTRY
#undef KAVRIK_RESPONSE_CODE_ENTRY

// The argument's value is unused; its type alone picks the table, so generic code can find the
// names from any value of the enumeration. The returned reference stays valid because the tables
// are namespace-scope constants.
constexpr const auto& EnumNamesOf(RequestCode) { return kRequestCodeNames; }
constexpr const auto& EnumNamesOf(ResponseCode) { return kResponseCodeNames; }
// The overload decides the name for a shared number: 4013 is SendChatMessage as a request and
// GetChatMessage as a response.
inline std::string_view ToString(RequestCode code) { return kRequestCodeNames.Name(code); }
inline std::string_view ToString(ResponseCode code) { return kResponseCodeNames.Name(code); }

}  // namespace kavrik::net::protocol
