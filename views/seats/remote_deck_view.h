// RemoteDeckView: the deck view of another player's seat. Its dealt cards fly in face down and go
// back to the pool as they land (a remote hand is seen only while it flies in); every card that
// leaves the seat is a fresh view of that card. Its trump reveal is played by the
// RemoteDeckAnimationController on the queue.
//
// RemoteDeckAnimationController: the reveal. Queued as an animator command of the state
// "RemoteTrumpCardAnimation"; just before the state plays the controller moves to the world
// origin, turns to the seat's angles (table below; a seat without an entry logs an Error and keeps
// its rotation), puts the card under the animated holder and shows it. The clip's end cue
// OnTrumpAnimationCompleted hands the card back (re-parented beside the controller), restores the
// controller's position with no rotation, resets the holder and completes the command, so the queue
// goes on. Clear disables the animator and forgets the command: a reveal cut short by teardown never
// completes.
// Owned by their scene objects; main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/mono_view.h"
#include "game/commands/animator_command.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "views/seats/deck_view.h"

namespace kavrik::views {

class RemoteDeckAnimationController final : public app::views::MonoView {
 public:
  static constexpr const char* StateNameTrumpAnimation = "RemoteTrumpCardAnimation";

  RemoteDeckAnimationController();

  // Scene set-up (the prefab's builder).
  void SetParts(platform::Animator* animator, platform::SceneObject* trumpCardParent);

  void Initialize() override;
  void PlayTrumpAnimation(int tablePosition, CardView* cardView, std::function<void(CardView*)> onCompleted);
  void PauseTrumpAnimation();
  void ResumeTrumpAnimation();
  void OnTrumpAnimationCompleted();
  void Clear();

  bool IsAnimating() const { return isAnimating_; }
  static const std::map<int, platform::Vector3>& TrumpAnimationParentRotations();

 private:
  void OnPreAnimationExecute(int tablePosition, CardView* cardView);
  void SetTrumpCard(CardView* cardView);
  void ChangeRotationForTrumpAnimation(int tablePosition);
  void ResetDeckPositionAndRotation();
  void ResetTrumpCardParentTransform();

  platform::ObjectRef<platform::Animator> animator_;
  platform::ObjectRef<platform::SceneObject> trumpCardParent_;
  platform::Vector3 initDeckPosition_;
  std::function<void(CardView*)> onTrumpAnimationCompleted_;
  platform::ObjectRef<CardView> cardViewForTrump_;
  bool isAnimating_ = false;
  std::shared_ptr<game::commands::AnimatorCommand> trumpCardAnimatorCommand_;
};

class RemoteDeckView : public DeckView {
 public:
  void SetAnimationController(RemoteDeckAnimationController* controller) {
    animationController_ = controller;
  }
  RemoteDeckAnimationController* AnimationController() const { return animationController_.Get(); }

  void Initialize() override;
  void Clear() override;
  void SetTrumpCard(const game::model::Card& trumpCard) override;
  void SetInitialCards(const std::vector<CardView*>& cardViews, bool withAnimation,
                       std::shared_ptr<game::commands::WaitForActionCommand> waitForReconnectTableAction,
                       bool isDealer) override;
  CardView* GetCardView(const game::model::Card& card) override { return NewCardView(card); }
  void RemoveCardViews(const std::vector<CardView*>&) override {}
  std::vector<CardView*> GetCardViews(const std::vector<game::model::Card>& cards) override;

  virtual void ShowTrumpCard(CardView* cardView);
  virtual void ChangeTrumpCardViewLayer();
  virtual void ResetTrumpCardView();
  void SetInitialCardsScale(const std::vector<CardView*>& cardViews, platform::Vector3 scale);

  // The views flying in or shown at the seat.
  std::size_t HeldCardViewCount() const { return cardViews_ ? cardViews_->size() : 0; }

 private:
  void OnCardAnimCompleted(CardView* cardView);

  platform::ObjectRef<RemoteDeckAnimationController> animationController_;
  // None until the first deal, as the trump reveal tells apart.
  std::optional<std::vector<platform::ObjectRef<CardView>>> cardViews_;
  platform::ObjectRef<CardView> trumpCardView_;
};

}  // namespace kavrik::views
