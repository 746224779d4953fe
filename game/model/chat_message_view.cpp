/*
 * Runs one chat bubble from display to its return to the pool. Display resets the view, hangs the
 * holder on the seat's parent at scale zero and picks text or emoji by whether the message is
 * empty. Text runs as a single tween sequence; an emoji uses one sequence to grow, a separate
 * wait, then another sequence to shrink. These paths end in Finish, which returns the view to the
 * pool before running the completion. The generation counter ties the emoji's wait to the display
 * that started it.
 */
#include "game/model/chat_message_view.h"

#include <utility>

#include "app/reporting/logger.h"
#include "game/model/in_game_chat_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"

namespace kavrik::game::model {

using app::reporting::Logger;
using platform::Tweens;

namespace {

constexpr double kScaleSeconds = 0.25;
constexpr double kShowSeconds = 2.5;

// Accepts null so that a bubble whose prefab lacks the text or emoji holder can still be reset and
// shown.
void Show(platform::Transform* transform, bool shown) {
  if (transform) transform->GetSceneObject().SetActive(shown);
}

}  // namespace

void SmileAnimator::OnAnimationStarted() { GetSceneObject().SetActive(true); }

void SmileAnimator::SetOnCompleted(std::function<void()> onCompleted) {
  onCompleted_ = std::move(onCompleted);
  wait_ = std::make_shared<commands::WaitForDurationCommand>(static_cast<float>(kShowSeconds), [this] {
    // The completion is moved out before it runs, so it may set a new one on this animator without
    // overwriting the function being executed.
    if (auto done = std::move(onCompleted_)) done();
  });
  wait_->Execute();
}

void ChatMessageView::RemapReferences(const platform::CloneMap& map) {
  // Taken by reference, because the remap has to replace the pointer stored in this copy's own
  // vector.
  for (SmileAnimator*& smile : parts_.smileAnimators) map.Remap(smile);
  map.Remap(parts_.messageText);
  map.Remap(parts_.messageHolder);
  map.Remap(parts_.textHolder);
  map.Remap(parts_.smileHolder);
}

void ChatMessageView::Initialize() {
  PoolingView::Initialize();
  // The transforms are cached from the parts, so the parts must already be set. A pooled copy does
  // not inherit these caches and needs its own Initialize.
  if (parts_.messageHolder) messageHolderTransform_ = &parts_.messageHolder->GetTransform();
  if (parts_.textHolder) textHolderTransform_ = &parts_.textHolder->GetTransform();
  if (parts_.smileHolder) smileHolderTransform_ = &parts_.smileHolder->GetTransform();
  if (!messageHolderTransform_) Logger::Error("[ChatMessageView]::Initialize: MessageHolder is null.");
}

void ChatMessageView::Reset() {
  // Makes an emoji wait still pending from the previous display stale, as that wait is not part of
  // sequence_ and killing the sequence does not reach it.
  ++generation_;
  // Dropped without being run: a display replaced through Reset never reports completion, whereas
  // Clear does report it through Finish.
  onCompleted_ = nullptr;
  if (sequence_) sequence_->Kill(false);
  sequence_.reset();
  if (messageHolderTransform_) {
    platform::TweenManager::Instance().Kill(*messageHolderTransform_);
    // ShowText may have moved the holder far up the hierarchy, so it is detached here and Display
    // attaches it to the next parent.
    messageHolderTransform_->SetParent(nullptr, true);
  }
  SetPosition({0, 0, 0});
  SetRotation(platform::Quaternion::Identity());
  SetLocalScale({1, 1, 1});
  Show(textHolderTransform_, true);
  Show(smileHolderTransform_, true);
  // Display turns on one emoji at most, so all of them are switched off to keep the last one from
  // showing beside the next.
  for (SmileAnimator* smile : parts_.smileAnimators) {
    if (smile) smile->GetSceneObject().SetActive(false);
  }
}

void ChatMessageView::Clear() {
  ++generation_;
  Finish();
}

void ChatMessageView::ReturnToPool() {
  if (sequence_) sequence_->Kill(false);
  sequence_.reset();
  if (ChatViewPoolHandler* pool = ChatViewPoolHandler::Instance()) {
    pool->ReturnChatMessageView(*this);
  } else {
    SetHide(true);
  }
}

void ChatMessageView::Display(int id, const std::string& message, platform::RectTransform* parent,
                              std::function<void()> onCompleted) {
  // Must precede the assignments below, because Reset clears onCompleted_ and detaches the holder.
  Reset();
  if (!messageHolderTransform_) {
    // Without a holder nothing can be animated, so the caller is told at once and does not wait
    // for a bubble that will not appear.
    if (onCompleted) onCompleted();
    return;
  }
  messageHolderTransform_->SetParent(parent ? &parent->GetTransform() : nullptr, false);
  messageHolderTransform_->SetLocalPosition({0, 0, 0});
  // Starts at zero so that the first tween of either path grows the bubble from nothing.
  messageHolderTransform_->SetLocalScale({0, 0, 0});
  onCompleted_ = std::move(onCompleted);
  messageId_ = id;
  if (parts_.messageText) parts_.messageText->SetText(message);
  if (!message.empty()) {
    ShowText(message);
  } else {
    ShowEmoji(id);
  }
}

void ChatMessageView::ShowText(const std::string&) {
  Show(smileHolderTransform_, false);
  Show(textHolderTransform_, true);
  if (textHolderTransform_ && parts_.messageText) {
    platform::Vector3 local = textHolderTransform_->LocalPosition();
    // Shifts the text left by half its preferred width from x = 40: a width of 100 gives -10, a
    // width of 200 gives -60. The text must be set before this, as Display does, or the old width
    // would be measured.
    local.x = 40.0f - 0.5f * parts_.messageText->PreferredSize().x;
    local.z = 0.0f;
    textHolderTransform_->SetLocalPosition(local);
  }
  // Lifted to the top so that the bubble draws above the seats, though never out of the canvas
  // that draws it: the UI canvases hang under their factory's object.
  while (const platform::Transform* parent = messageHolderTransform_->Parent()) {
    const auto* canvas = parent->GetSceneObject().GetComponent<platform::Canvas>();
    if (parent->Parent() == nullptr || (canvas != nullptr && canvas->IsRootCanvas())) break;
    messageHolderTransform_->SetParent(parent->Parent(), true);
  }
  sequence_ = Tweens::NewSequence();
  sequence_->Append(Tweens::Scale(*messageHolderTransform_, 1.0f, kScaleSeconds));
  sequence_->AppendInterval(kShowSeconds);
  sequence_->Append(Tweens::Scale(*messageHolderTransform_, 0.0f, kScaleSeconds));
  sequence_->AppendCallback([this] { Finish(); });
}

void ChatMessageView::Finish() {
  // Taken into a local first, so a Reset during the return to the pool cannot discard it.
  auto done = std::move(onCompleted_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep a
  // second Finish from calling it.
  onCompleted_ = nullptr;
  ReturnToPool();
  // Runs last, when the bubble is already back, so the completion may ask for another message
  // straight away.
  if (done) done();
}

void ChatMessageView::ShowEmoji(int id) {
  Show(textHolderTransform_, false);
  Show(smileHolderTransform_, true);
  // The sign is tested before the cast, since a negative number would become a huge index. A null
  // slot counts as unknown too.
  const bool known = id >= 0 && static_cast<std::size_t>(id) < parts_.smileAnimators.size() &&
                     parts_.smileAnimators[static_cast<std::size_t>(id)] != nullptr;
  if (!known) {
    // Nothing to show: the bubble goes straight back, so the pool never runs dry of bubbles.
    Finish();
    return;
  }
  sequence_ = Tweens::NewSequence();
  sequence_->Append(Tweens::Scale(*messageHolderTransform_, 1.0f, kScaleSeconds));
  // Copied by value to compare later: if 5 is captured and Clear raises the counter to 6, the wait
  // that fires afterwards finds 5 != 6 and leaves the reused bubble alone.
  const int generation = generation_;
  sequence_->AppendCallback([this, generation, smile = parts_.smileAnimators[static_cast<std::size_t>(id)]] {
    smile->OnAnimationStarted();
    smile->SetOnCompleted([this, generation] {
      // The bubble may have been cleared and handed out again meanwhile.
      if (generation != generation_) return;
      sequence_ = Tweens::NewSequence();
      sequence_->Append(Tweens::Scale(*messageHolderTransform_, 0.0f, kScaleSeconds));
      sequence_->AppendCallback([this] { Finish(); });
    });
  });
}

}  // namespace kavrik::game::model
