// The request union: every request class the client can send, each under the key of its code.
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

// Built on the first call and shared by later ones; C++ guarantees that concurrent first calls
// construct a function-local static just once.
const UnionTable<GameRequest>& RequestUnion() {
  // Declaring a request class does not enter it here: one missing from this list has no union key
  // and is written as nil, so a new kind must be added to the list too. The key follows the code
  // given to RequestKind, not the class name; SofReconnectRequest, for instance, goes under
  // RequestCode::SoftReconnect.
  static const UnionTable<GameRequest> table(
      "Invalid Union data was detected. Type:global::Kavrik.Core.GameServer.Request.GameRequest",
      RequestKindsOf<
          AuthenticateRequest, QuickPlayRequest, JoinTableRequest, CheckOrFoldRequest, DiscardCardRequest,
          TableTypesOutputRequest, ThrowCardRequest, LeaveTableRequest, FillWithBotRequest,
          DestroyTableRequest, SignTosRequest, SignPpRequest, FetchUserProfileRequest,
          StandFromPositionRequest, SitToPositionRequest, FetchRewardCenterInfoRequest, TakeRewardRequest,
          FetchBuyInInfoRequest, UserLevelInfoRequest, JackpotInformationOutputRequest, FetchGameStateRequest,
          SofReconnectRequest, JoinSimilarTableRequest, PingRequest, UpdateGameOptionsRequest,
          EarnedExperienceDuringBonusRequest, GameStatisticsRequest, VaultRewardIsTakenRequest,
          WelcomeEventStartRequest, WelcomeEventFetchUserRequest, FetchAllGiftsRequest, SendGiftRequest,
          SetBlockGiftsRequest, SetVariantRequest, HighLowBetIsAvailableRequest, HighLowBetStartRequest,
          HighLowBetPlayRequest, SendChatMessageRequest, SendChatEmojiRequest, CompositeRequest>());
  // The table has static storage, so callers may keep the reference and never own it.
  return table;
}

}  // namespace kavrik::net::protocol::wire
