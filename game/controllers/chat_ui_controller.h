// ChatUiController: the chat panel of canned phrases and emojis. It only sends what the player
// picked; what is said comes back to every seat, the sender's included, through the table's chat
// responses, so the controller listens to nothing. Main thread only.
#pragma once

#include "app/controllers/controller.h"
#include "game/controllers/table_controllers.h"
#include "game/tables/gift_chat_panels.h"

namespace kavrik::game::controllers {

class ChatUiController final : public app::controllers::Controller, public IChatUiController {
 public:
  explicit ChatUiController(app::controllers::IControllerListener* listener) : Controller(listener) {}

  using Controller::Close;
  using Controller::Open;

  // IChatUiController.
  void SendChatMessageId(int id) override;
  void SendEmojiMessageId(int id) override;

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { chatUiView_ = nullptr; }

 private:
  tables::IChatUiView* chatUiView_ = nullptr;
};

}  // namespace kavrik::game::controllers
