/*
 * Sends the phrase or emoji id the player picked as a request to the game service, and hands
 * itself to the chat view once that view is loaded. The sends use no view state, so they work the
 * same whether or not the panel is loaded.
 */
#include "game/controllers/chat_ui_controller.h"

#include <memory>

#include "app/reporting/logger.h"
#include "net/protocol/social_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

using app::reporting::Logger;
using net::socket::GameService;

void ChatUiController::SendChatMessageId(int id) {
  Logger::Info("[ChatUiController]::Requested chat message id = {0}", id);
  net::protocol::SendChatMessageRequest request;
  request.MessageId = id;
  GameService::Instance().SendRequest(request);
}

void ChatUiController::SendEmojiMessageId(int id) {
  Logger::Info("[ChatUiController]::Requested Emoji message id = {0}", id);
  net::protocol::SendChatEmojiRequest request;
  request.EmojiId = id;
  GameService::Instance().SendRequest(request);
}

void ChatUiController::LoadView() {
  // Held weakly so that a pending view request doesn't keep the controller alive. shared_from_this
  // requires that a shared_ptr already owns the controller when LoadView runs.
  std::weak_ptr<ChatUiController> self = std::dynamic_pointer_cast<ChatUiController>(shared_from_this());
  RequestView<tables::IChatUiView>(app::views::UiViewOperation::CreateChatUiView,
                                   [this, self](tables::IChatUiView& view) {
                                     chatUiView_ = &view;
                                     view.SetController(std::shared_ptr<IChatUiController>(self.lock()));
                                   });
}

}  // namespace kavrik::game::controllers
