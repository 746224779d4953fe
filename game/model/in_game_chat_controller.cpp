/*
 * Queues chat messages per sender and plays them one after another as bubbles. Every arrival
 * passes through EnqueueChat to SendNextElement, which offers the front message of each idle
 * sender to TrySend; when a bubble ends, OnDisplayed removes that message and dispatches again. A
 * message stays at the front of its queue while its bubble shows, and playedUserIds_ keeps it from
 * being sent twice meanwhile.
 */
#include "game/model/in_game_chat_controller.h"

#include <algorithm>

#include "app/localization/localization.h"
#include "app/reporting/logger.h"
#include "game/model/deck.h"
#include "game/model/player.h"
#include "net/socket/game_service.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using net::protocol::GetChatEmojiResponse;
using net::protocol::GetChatMessageResponse;
using net::protocol::StandFromPositionResponse;
using net::socket::GameService;

// The name is accepted only if parsing it gives the same value back, which tells a real member
// from a number without one: 3 gives "chat_lucky", 12 gives "12".
std::string ChatMessageKey(int messageId) {
  const auto value = static_cast<ChatMessageEnum>(messageId);
  const std::string_view name = kChatMessageEnumNames.Name(value);
  return kChatMessageEnumNames.Parse(name) == value ? std::string(name) : std::to_string(messageId);
}

InGameChatController::InGameChatController(std::shared_ptr<DecksModel> decks) : allDecks_(std::move(decks)) {
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &InGameChatController::OnGetChatMessageResponse);
  service.RegisterForResponse(this, &InGameChatController::OnGetChatEmojiResponse);
  service.RegisterForResponse(this, &InGameChatController::OnStandFromPositionResponse);
}

InGameChatController::~InGameChatController() { Unregister(); }

void InGameChatController::Clear() { Unregister(); }

// Runs a second time when Clear comes before destruction. The handler list must match the
// constructor's, since the registrations refer to this object.
void InGameChatController::Unregister() {
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &InGameChatController::OnGetChatMessageResponse);
  service.UnregisterForResponse(this, &InGameChatController::OnGetChatEmojiResponse);
  service.UnregisterForResponse(this, &InGameChatController::OnStandFromPositionResponse);
}

void InGameChatController::OnUpdateUsers(bool isMyUserSitting, bool) {
  if (const auto controller = basicGameController_.lock()) controller->UpdateChat(isMyUserSitting);
}

// The pointer leads into chatQueue_, so adding or erasing a sender can invalidate it; look it up
// again after either.
InGameChatController::Queue* InGameChatController::QueueOf(std::int64_t sender) {
  const auto found = std::find_if(chatQueue_.begin(), chatQueue_.end(),
                                  [sender](const auto& entry) { return entry.first == sender; });
  return found == chatQueue_.end() ? nullptr : &found->second;
}

bool InGameChatController::IsPlaying(std::int64_t sender) const {
  return std::find(playedUserIds_.begin(), playedUserIds_.end(), sender) != playedUserIds_.end();
}

void InGameChatController::EnqueueChat(std::int64_t sender, const ChatMessage& message) {
  Queue* queue = QueueOf(sender);
  if (!queue) queue = &chatQueue_.emplace_back(sender, Queue()).second;
  queue->push_back(message);
  SendNextElement();
}

void InGameChatController::OnGetChatMessageResponse(const std::shared_ptr<GetChatMessageResponse>& response) {
  if (!response || !response->Success()) {
    Logger::Info("[InGameChatController]::OnGetChatMessageResponse is null or empty!");
    return;
  }
  const std::string text = app::localization::Localization::Localized(ChatMessageKey(response->MessageId));
  EnqueueChat(response->SenderUid, ChatMessage(response->MessageId, text, response->SenderUid));
}

void InGameChatController::OnGetChatEmojiResponse(const std::shared_ptr<GetChatEmojiResponse>& response) {
  if (!response || !response->Success()) {
    Logger::Info("[InGameChatController]::OnGetChatEmojiResponse is null or empty!");
    return;
  }
  // An emoji has no text to localize, so the message is nothing and TrySend hands the view an
  // empty text with the id.
  EnqueueChat(response->SenderUid, ChatMessage(response->MessageId, std::nullopt, response->SenderUid));
}

void InGameChatController::OnStandFromPositionResponse(
    const std::shared_ptr<StandFromPositionResponse>& response) {
  if (!response || !response->Success() || !response->GameUser) return;
  const std::int64_t uid = response->GameUser->Uid;
  std::erase_if(chatQueue_, [uid](const auto& entry) { return entry.first == uid; });
  if (chatMessageView_) chatMessageView_->Clear();
}

void InGameChatController::SendNextElement() {
  std::vector<std::int64_t> senders;
  for (const auto& entry : chatQueue_) senders.push_back(entry.first);
  // A bubble may finish inside Display and change the map; each sender is looked up afresh.
  for (const std::int64_t sender : senders) {
    const Queue* queue = QueueOf(sender);
    // Queues stay in the list after their last message is popped, so the empty test is needed
    // before TrySend reads the front.
    if (!queue || IsPlaying(sender) || queue->empty() || !allDecks_ || allDecks_->GetCount() == 0) continue;
    TrySend(sender, *queue);
  }
}

bool InGameChatController::TrySend(std::int64_t sender, const Queue& queue) {
  const std::shared_ptr<Deck> deck = allDecks_->Get(DecksModel::HasUser(sender));
  if (!deck) {
    Logger::Info("InGameChatController:: SendedNextElement : No Deck Found ! ");
    return false;
  }
  platform::RectTransform* anchor =
      deck->GetPlayer() ? deck->GetPlayer()->GetPlayerUiViewChatSnapParent() : nullptr;
  if (!anchor) {
    Logger::Info("InGameChatController:: SendedNextElement : No Deck has Player ui view ! ");
    return false;
  }
  ChatViewPoolHandler* pool = ChatViewPoolHandler::Instance();
  tables::IChatMessageView* view = pool ? pool->GetChatMessageView() : nullptr;
  // With no pool or no free bubble nothing has changed yet, so the message keeps its place for the
  // next dispatch.
  if (!view) return false;
  // A copy: the view may call back into the controller, which changes the queue.
  const ChatMessage head = queue.front();  // NOLINT(performance-unnecessary-copy-initialization)
  chatMessageView_ = view;
  // Must come before Display: the bubble may finish inside that call, and a sender added after
  // OnDisplayed had run would count as playing with nothing left to remove it.
  playedUserIds_.push_back(sender);
  std::weak_ptr<InGameChatController*> weak = self_;
  // The callback holds only a weak handle, and captures the sender by value because it may run
  // long after this call returns.
  view->Display(head.Id(), head.Message().value_or(std::string()), anchor, [weak, sender] {
    if (const auto self = weak.lock()) (*self)->OnDisplayed(sender);
  });
  return true;
}

void InGameChatController::OnDisplayed(std::int64_t sender) {
  Logger::Info("InGameChatController:: SendedNextElement : animation is completed!");
  // The sender must be idle again before SendNextElement below, or its next message would be
  // skipped.
  std::erase(playedUserIds_, sender);
  // A stand-up may have erased the queue while the bubble was showing, so it is looked up afresh
  // and may be absent.
  if (Queue* queue = QueueOf(sender); queue && !queue->empty()) queue->pop_front();
  // Reset before the dispatch, because TrySend may store the next bubble here.
  chatMessageView_ = nullptr;
  SendNextElement();
}

}  // namespace kavrik::game::model

// Combines the same three fields that equality compares, so equal messages hash alike. The result
// is (id hash * 31 + text hash) * 31 + sender hash, in unsigned arithmetic that wraps on overflow.
std::size_t std::hash<kavrik::game::model::ChatMessage>::operator()(
    const kavrik::game::model::ChatMessage& message) const noexcept {
  std::size_t seed = std::hash<int>{}(message.Id());
  seed = seed * 31 + std::hash<std::optional<std::string>>{}(message.Message());
  return seed * 31 + std::hash<std::int64_t>{}(message.SenderUid());
}
