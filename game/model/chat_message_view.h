// ChatMessageView: the pooled chat bubble over a seat, and SmileAnimator, one emoji inside it.
//
// The bubble's holder grows in over 0.25 s, stays 2.5 s and shrinks away over 0.25 s; then the
// view goes back to the chat pool and the completion runs. A text bubble is lifted to the top of
// the hierarchy (world position kept) so that it draws above the seats, but no higher than the
// root canvas it is drawn on. An emoji number the view has no emoji for completes at once and
// shows nothing.
//
// The scene parts are set by the bubble's prefab before Initialize. Reset prepares a view that is
// handed out again; ReturnToPool gives it back through ChatViewPoolHandler (without a handler the
// view is only hidden). Components owned by their scene object; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/mono_view.h"
#include "game/commands/wait_commands.h"
#include "game/tables/chat_message_view.h"
#include "platform/assets/cloneable.h"
#include "platform/tween/sequence.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::game::model {

class SmileAnimator : public platform::Cloneable<SmileAnimator> {
 public:
  SmileAnimator() = default;
  // A copy starts idle: no completion and no wait of its own.
  SmileAnimator(const SmileAnimator& other) : Cloneable(other) {}

  // Shows the emoji; its own animation plays while it is shown.
  void OnAnimationStarted();
  // Runs `onCompleted` 2.5 s from now, through a wait started at once outside the global queue.
  void SetOnCompleted(std::function<void()> onCompleted);

 private:
  std::function<void()> onCompleted_;
  std::shared_ptr<commands::WaitForDurationCommand> wait_;
};

class ChatMessageView : public platform::Cloneable<ChatMessageView, app::views::PoolingView>,
                        public tables::IChatMessageView {
 public:
  ChatMessageView() = default;
  // The pool's copies share the prefab's parts, remapped to their own tree; nothing is showing.
  ChatMessageView(const ChatMessageView& other) : Cloneable(other), parts_(other.parts_) {}
  void RemapReferences(const platform::CloneMap& map) override;

  struct Parts {
    std::vector<SmileAnimator*> smileAnimators;  // index = emoji number
    platform::TextLabel* messageText = nullptr;
    platform::RectTransform* messageHolder = nullptr;
    platform::RectTransform* textHolder = nullptr;
    platform::RectTransform* smileHolder = nullptr;
  };

  void SetParts(Parts parts) { parts_ = std::move(parts); }
  void Initialize() override;

  void Reset() override;
  void Clear() override;
  void Display(int id, const std::string& message, platform::RectTransform* parent,
               std::function<void()> onCompleted) override;
  void ReturnToPool();

 private:
  void ShowText(const std::string& message);
  void ShowEmoji(int id);
  // Back to the pool, then the completion (once).
  void Finish();

  Parts parts_;
  platform::Transform* messageHolderTransform_ = nullptr;
  platform::Transform* textHolderTransform_ = nullptr;
  platform::Transform* smileHolderTransform_ = nullptr;
  int messageId_ = 0;
  std::function<void()> onCompleted_;
  std::shared_ptr<platform::Sequence> sequence_;
  int generation_ = 0;  // raised whenever the bubble is reset or cleared
};

}  // namespace kavrik::game::model
