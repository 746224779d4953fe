// Chat, gift and high-low side-game messages, with the records only they carry: GiftPrint (one
// gift of the catalogue) and the stake options of high-low.
//
// Plain data; not synchronised.
#pragma once

#include <cstdint>

#include "net/protocol/game_request.h"
#include "net/protocol/game_response.h"
#include "net/protocol/table_records.h"

namespace kavrik::net::protocol {

// clang-format off
// One gift of the catalogue.
struct GiftPrint {
  KAVRIK_FIELDS(GiftPrint,
    (std::int32_t, GiftId),                    // from 1
    (std::int64_t, Cost),                      // chips per gift
    (String,       Type),                      // the gift's name, as the server words it
    (String,       Category))
};

// One stake option of high-low.
struct HighLowBetRewardOnServer {
  KAVRIK_FIELDS(HighLowBetRewardOnServer,
    (std::int32_t, Id),                        // 0 to count-1, one per step of the stake slider
    (std::int64_t, Bet),                       // chips staked
    (std::int64_t, Reward))                    // chips a right guess wins
};

struct HighLowBetRewardsOnServer {
  KAVRIK_FIELDS(HighLowBetRewardsOnServer,
    (List<Record<HighLowBetRewardOnServer>>, HighLowBetRewardListOnServer))
};

// ---- Requests ----

struct SendChatMessageRequest final : RequestKind<SendChatMessageRequest, RequestCode::SendChatMessage> {
  KAVRIK_FIELDS(SendChatMessageRequest,
    (std::int32_t, MessageId))                 // the chosen preset line
};

struct SendChatEmojiRequest final : RequestKind<SendChatEmojiRequest, RequestCode::SendChatEmoji> {
  KAVRIK_FIELDS(SendChatEmojiRequest,
    (std::int32_t, EmojiId))
};

struct FetchAllGiftsRequest final : RequestKind<FetchAllGiftsRequest, RequestCode::FetchAllGifts> {};

struct SendGiftRequest final : RequestKind<SendGiftRequest, RequestCode::SendGift> {
  KAVRIK_FIELDS(SendGiftRequest,
    (std::int32_t, GiftId),                    // place in the catalogue list, plus 1
    (std::int64_t, ReceiverId),
    (bool,         SendToAll))
};

struct SetBlockGiftsRequest final : RequestKind<SetBlockGiftsRequest, RequestCode::SetBlockGifts> {
  KAVRIK_FIELDS(SetBlockGiftsRequest,
    (bool, BlockGifts))
};

struct HighLowBetIsAvailableRequest final
    : RequestKind<HighLowBetIsAvailableRequest, RequestCode::HighLowBetIsAvailable> {};
struct HighLowBetStartRequest final : RequestKind<HighLowBetStartRequest, RequestCode::HighLowBetStart> {};

struct HighLowBetPlayRequest final : RequestKind<HighLowBetPlayRequest, RequestCode::HighLowBetPlay> {
  KAVRIK_FIELDS(HighLowBetPlayRequest,
    (bool,         High),                      // guess: the drawn card is higher
    (std::int32_t, DivisorAndMultiplierId))    // chosen stake option; -1 for none
};

// ---- Responses ----

// The body shared by a chat line and an emoji, relayed to every player at the table.
template <typename Self, ResponseCode C>
struct ChatResponseBase : ResponseKind<Self, C> {
  KAVRIK_FIELDS(ChatResponseBase,
    (std::int32_t, MessageId),                 // the preset line's id, or the emoji's
    (std::int64_t, SenderUid))
};

struct GetChatMessageResponse final
    : ChatResponseBase<GetChatMessageResponse, ResponseCode::GetChatMessage> {};
struct GetChatEmojiResponse final : ChatResponseBase<GetChatEmojiResponse, ResponseCode::GetChatEmoji> {};

struct FetchAllGiftsResponse final : ResponseKind<FetchAllGiftsResponse, ResponseCode::FetchAllGifts> {
  KAVRIK_FIELDS(FetchAllGiftsResponse,
    (List<Record<GiftPrint>>, GiftPrints))     // the whole catalogue, ascending GiftId
};

struct SentGiftsResponse final : ResponseKind<SentGiftsResponse, ResponseCode::SentGifts> {
  KAVRIK_FIELDS(SentGiftsResponse,
    (List<Record<GameUser>>, ReceiverGameUsers),
    (Record<GameUser>,       SenderGameUser),  // the sender, after paying
    (Record<GiftPrint>,      SendedGiftPrint))
};

struct GiftBlockPreferenceUpdatedResponse final
    : ResponseKind<GiftBlockPreferenceUpdatedResponse, ResponseCode::GiftBlockPreferenceUpdated> {
  KAVRIK_FIELDS(GiftBlockPreferenceUpdatedResponse,
    (std::int64_t, Uid),
    (bool,         BlockGiftsUpdated))         // true: the player refuses gifts now
};

struct HighLowBetIsAvailableResponse final
    : ResponseKind<HighLowBetIsAvailableResponse, ResponseCode::HighLowBetIsAvailable> {
  KAVRIK_FIELDS(HighLowBetIsAvailableResponse,
    (bool, IsAvailable))
};

struct HighLowBetStartResponse final : ResponseKind<HighLowBetStartResponse, ResponseCode::HighLowBetStart> {
  KAVRIK_FIELDS(HighLowBetStartResponse,
    (Record<ServerCard>,                          Card),  // the face-up card to guess against
    (Record<protocol::HighLowBetRewardsOnServer>, HighLowBetRewardsOnServer))
};

struct HighLowBetPlayResponse final : ResponseKind<HighLowBetPlayResponse, ResponseCode::HighLowBetPlay> {
  KAVRIK_FIELDS(HighLowBetPlayResponse,
    (Record<GameUser>,   User),                // the player after the play
    (bool,               Win),
    (Record<ServerCard>, RandomCard),          // the card drawn
    (std::int64_t,       ResultChips))         // the chips won
};
// clang-format on

}  // namespace kavrik::net::protocol
