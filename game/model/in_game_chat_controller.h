// In-game chat: players at a table talk only with canned phrases and emojis, which the server
// relays to every seat. InGameChatController queues what arrives per sender and shows it as a
// bubble over the sender's seat: one bubble per sender at a time, bubbles of different senders
// side by side. A message whose sender sits on no seat (or whose seat has no anchor) stays queued
// and is tried again at the next dispatch; a stand-up drops the standing user's queue.
//
// At creation the controller registers, at the end of each list, for GetChatMessageResponse,
// GetChatEmojiResponse and StandFromPositionResponse; Clear (and destruction) unregisters them.
// Bubbles come from the chat view pool through ChatViewPoolHandler's Instance.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/enum_names.h"
#include "game/model/basic_game_controller.h"
#include "game/model/decks_model.h"
#include "game/model/user_positioner_listener.h"
#include "game/model/view_pool_handler.h"
#include "game/tables/chat_message_view.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"

namespace kavrik::game::model {

// The canned phrases; a member's name is also its localization key.
enum class ChatMessageEnum : std::int32_t {
  chat_hello = 0,
  chat_luck = 1,
  chat_thanks = 2,
  chat_lucky = 3,
  chat_well = 4,
  chat_fast = 5,
  chat_suprise = 6,
  chat_haha = 7,
  chat_opps = 8,
  chat_almost = 9,
  chat_nice = 10,
  chat_should = 11,
};

inline constexpr auto kChatMessageEnumNames = core::MakeEnumTable<ChatMessageEnum>({
    {ChatMessageEnum::chat_hello, "chat_hello"},
    {ChatMessageEnum::chat_luck, "chat_luck"},
    {ChatMessageEnum::chat_thanks, "chat_thanks"},
    {ChatMessageEnum::chat_lucky, "chat_lucky"},
    {ChatMessageEnum::chat_well, "chat_well"},
    {ChatMessageEnum::chat_fast, "chat_fast"},
    {ChatMessageEnum::chat_suprise, "chat_suprise"},
    {ChatMessageEnum::chat_haha, "chat_haha"},
    {ChatMessageEnum::chat_opps, "chat_opps"},
    {ChatMessageEnum::chat_almost, "chat_almost"},
    {ChatMessageEnum::chat_nice, "chat_nice"},
    {ChatMessageEnum::chat_should, "chat_should"},
});
constexpr const auto& EnumNamesOf(ChatMessageEnum) { return kChatMessageEnumNames; }

// The localization key of a phrase number: its member's name, or its decimal digits when it
// names no member.
std::string ChatMessageKey(int messageId);

// One phrase or emoji from one sender; Message is nothing for an emoji.
class ChatMessage {
 public:
  ChatMessage(int id, std::optional<std::string> message, std::int64_t senderUid)
      : id_(id), message_(std::move(message)), senderUid_(senderUid) {}
  int Id() const { return id_; }
  const std::optional<std::string>& Message() const { return message_; }
  std::int64_t SenderUid() const { return senderUid_; }
  bool operator==(const ChatMessage&) const = default;

 private:
  int id_;
  std::optional<std::string> message_;
  std::int64_t senderUid_;
};

class ChatMessageView;

// The process-wide access to the pool of chat bubbles. GetChatMessageView hands out a bubble
// (nullptr when the pool has none left); the bubble gives itself back through
// ReturnChatMessageView when it finishes.
class ChatViewPoolHandler : public ViewPoolHandlerBase<ChatViewPoolHandler> {
 public:
  virtual tables::IChatMessageView* GetChatMessageView() = 0;
  virtual void ReturnChatMessageView(ChatMessageView& view) = 0;
};

class InGameChatController final : public net::socket::ResponseReceiver, public IUserPositionerListener {
 public:
  explicit InGameChatController(std::shared_ptr<DecksModel> decks);
  ~InGameChatController() override;
  InGameChatController(const InGameChatController&) = delete;
  InGameChatController& operator=(const InGameChatController&) = delete;

  // The game controller owns this one: held weakly, so a table still open at quit frees both.
  void SetBasicGameController(const std::shared_ptr<IBasicGameController>& controller) {
    basicGameController_ = controller;
  }
  void OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) override;
  void EnqueueChat(std::int64_t sender, const ChatMessage& message);
  void DequeueNextElement() { SendNextElement(); }
  void Clear();

 private:
  using Queue = std::deque<ChatMessage>;

  void OnGetChatMessageResponse(const std::shared_ptr<net::protocol::GetChatMessageResponse>& response);
  void OnGetChatEmojiResponse(const std::shared_ptr<net::protocol::GetChatEmojiResponse>& response);
  void OnStandFromPositionResponse(const std::shared_ptr<net::protocol::StandFromPositionResponse>& response);
  void SendNextElement();
  bool TrySend(std::int64_t sender, const Queue& queue);
  void OnDisplayed(std::int64_t sender);
  Queue* QueueOf(std::int64_t sender);
  bool IsPlaying(std::int64_t sender) const;
  void Unregister();

  std::shared_ptr<DecksModel> allDecks_;
  std::vector<std::pair<std::int64_t, Queue>> chatQueue_;  // in order of first arrival
  std::weak_ptr<IBasicGameController> basicGameController_;
  std::vector<std::int64_t> playedUserIds_;
  tables::IChatMessageView* chatMessageView_ = nullptr;
  // Bubbles finishing after the controller is gone find this expired.
  std::shared_ptr<InGameChatController*> self_ = std::make_shared<InGameChatController*>(this);
};

}  // namespace kavrik::game::model

template <>
struct std::hash<kavrik::game::model::ChatMessage> {
  std::size_t operator()(const kavrik::game::model::ChatMessage& message) const noexcept;
};
