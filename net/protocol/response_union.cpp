// The response union: every response class the client can read, each under the key of its code.
// A key whose class is not listed here decodes as no response, exactly like an unknown key.
#include "net/protocol/composite.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "net/protocol/union_table.h"

namespace kavrik::net::protocol::wire {

const UnionTable<GameResponse>& ResponseUnion() {
  static const UnionTable<GameResponse> table(
      "Invalid Union data was detected. Type:global::Kavrik.Core.GameServer.Response.GameResponse",
      ResponseKindsOf<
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
          // Hand: opening, check or fold, exchange, tricks and round end.
          GameCountDownResponse, UserInfoUpdateResponse, DealerPositionResponse,
          StartHandDistributionResponse, PlayerHandResponse, GameStartResponse, TrumpInfoResponse,
          ReconnectedOnCheckOrFoldResponse, CheckOrFoldResponse, CheckOrFoldDecisionResponse,
          CheckOrFoldDecisionsResponse, StartDiscardResponse, RecommendedCardsToDiscardResponse,
          UserHandUpdateResponse, CardDiscardDecisionResponse, CardDiscardDecisionsResponse,
          ThrowableCardsResponse, TurnInfoResponse, ThrownCardResponse, TurnResultResponse,
          ExceededPotAmountResponse, RoundEndResponse,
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
          CompositeResponse>());
  return table;
}

}  // namespace kavrik::net::protocol::wire
