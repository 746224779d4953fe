// ChatUiView: the chat panel of canned phrases and emojis. Each phrase button carries its text
// element; on Show every phrase reads its localized text with the "<br>" breaks removed (the
// buttons are one line). A press sends the phrase's id, or the emoji's, through the controller and
// hides the panel. A text element that is no phrase of the panel sends nothing and logs a Warn.
// Scene parts are set by the prefab builder. Components owned by their scene object; main thread
// only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "game/tables/gift_chat_panels.h"
#include "platform/ui/text_label.h"

namespace kavrik::views {

struct ChatUiMessage {
  int MessageId = 0;
  std::string Message;                         // a localization key
  platform::TextLabel* MessageText = nullptr;  // the text element of the phrase's button
};

class ChatUiView : public app::views::MonoUiView, public game::tables::IChatUiView {
 public:
  static constexpr std::string_view kLineBreak = "<br>";

  // Scene parts.
  std::vector<ChatUiMessage> chatMessages;

  using MonoUiView::SetController;
  void SetController(std::shared_ptr<game::controllers::IChatUiController> controller) override;
  void Show() override;

  // Bound to the phrase buttons (their text element) and the emoji buttons (their id).
  void SendChatMessage(const platform::TextLabel* messageText);
  void SendEmojiMessage(int id);

  // `text` with every "<br>" removed.
  static std::string WithoutLineBreaks(std::string text);

 private:
  std::weak_ptr<game::controllers::IChatUiController> chatController_;
};

}  // namespace kavrik::views
