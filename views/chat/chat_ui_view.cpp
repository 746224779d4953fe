/*
 * Fills the phrase buttons with localized text and forwards the player's pick to the chat
 * controller. The controller is held weakly: once it is gone, a press sends nothing but still
 * hides the panel.
 */
#include "views/chat/chat_ui_view.h"

#include <algorithm>
#include <utility>

#include "app/localization/localization.h"
#include "app/reporting/logger.h"

namespace kavrik::views {

using app::reporting::Logger;

void ChatUiView::SetController(std::shared_ptr<game::controllers::IChatUiController> controller) {
  chatController_ = controller;
}

// Nothing takes the place of a break, so "Well<br>played" becomes "Wellplayed".
std::string ChatUiView::WithoutLineBreaks(std::string text) {
  for (std::size_t at = text.find(kLineBreak); at != std::string::npos; at = text.find(kLineBreak, at))
    text.erase(at, kLineBreak.size());
  return text;
}

void ChatUiView::Show() {
  for (const ChatUiMessage& message : chatMessages) {
    // A phrase without a text element is skipped, not an error.
    if (message.MessageText == nullptr) continue;
    message.MessageText->SetText(
        WithoutLineBreaks(app::localization::Localization::Localized(message.Message)));
  }
  MonoUiView::Show();
}

void ChatUiView::SendChatMessage(const platform::TextLabel* messageText) {
  const auto found =
      std::find_if(chatMessages.begin(), chatMessages.end(), [messageText](const ChatUiMessage& m) {
        // The null test matters because a phrase may itself have a null MessageText, which a null
        // press would otherwise match and send.
        return messageText != nullptr && m.MessageText == messageText;
      });
  if (found == chatMessages.end()) {
    // Sending phrase 0 instead would say something the player never picked.
    Logger::Warn("[ChatUiView]::SendChatMessage: the pressed text is no phrase of the panel; nothing sent");
    return;
  }
  if (const auto controller = chatController_.lock()) controller->SendChatMessageId(found->MessageId);
  Hide();
}

void ChatUiView::SendEmojiMessage(int id) {
  if (const auto controller = chatController_.lock()) controller->SendEmojiMessageId(id);
  Hide();
}

}  // namespace kavrik::views
