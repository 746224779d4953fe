// The chat bubbles' pool ("ChatMessage", seven copies up front) and the game's chat pool handler
// over it: bubbles are handed out visible and come back when they finish. The lobby fills it;
// nothing releases it.
#pragma once

#include "app/views/pools/pool_definitions.h"
#include "app/views/pools/view_pool_handler.h"
#include "game/model/chat_message_view.h"
#include "game/model/in_game_chat_controller.h"

namespace kavrik::views {

class ChatViewPool final : public app::views::DefinedViewPool<ChatViewPool, game::model::ChatMessageView,
                                                              app::views::kChatViewPool> {};

class ChatViewPoolHandlerImp final
    : public app::views::ViewPoolHandlerImp<ChatViewPool, game::model::ChatViewPoolHandler> {
 public:
  game::tables::IChatMessageView* GetChatMessageView() override {
    return ChatViewPool::Instance().GetView(false);
  }
  void ReturnChatMessageView(game::model::ChatMessageView& view) override {
    ChatViewPool::Instance().AddToPool(view);
  }
};

}  // namespace kavrik::views
