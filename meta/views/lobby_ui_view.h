// The lobby screen's view and its promotion carousel.
//
// LobbyUiView: chips ("1.50 M" short form), level ("Level: 7" and the bar), avatar, the chip and
// ticket flights into the chip counter and the rewards button, the chip count-up, the play-now
// hint; every button forwards to the lobby controller. Chip flights: 20 items, 0.05 s apart,
// scale 10 on "UI" at 50 (1.1 s to the counter counting up on each landing, or 1.0 s counting up
// by the amount once all landed); tickets: 5 items, scale 14, 1.0 s, to the rewards button.
// The count-up lasts one second and lands exactly on its target.
//
// PromoView: the swipeable row of promotion cards with page dots, one card per type; one card
// hides the dots and stops dragging; auto-scroll moves on every 5 s (back to the first card after
// the last) while the row is active, and pauses while the player drags.
//
// PromoItem: one card; its button runs the card's action. The button is a scroll-list button: it
// answers the engine's click, which a drag of the carousel never produces, so a swipe that starts
// on a card turns the page without running the card. The carousel copies its card templates, so
// the button and the card's hold on it survive the copy (the copy's card takes its own button).
//
// Owned by their scene objects; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/mono_view.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/profile_avatar_holder.h"
#include "app/views/widgets/remote_image.h"
#include "meta/free_spin/free_spin_views.h"
#include "meta/lobby/lobby_views.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "views/items/collect_item_view.h"
#include "views/items/play_now_animation_command.h"

namespace kavrik::meta {

class LobbyController;

// A card's button; copied with its card.
class PromoItemButton final : public platform::Cloneable<PromoItemButton, app::ScrollScaleButton> {};

class PromoItem final : public platform::Cloneable<PromoItem, app::views::MonoView> {
 public:
  PromoItem() = default;
  PromoItem(const PromoItem& other) : Cloneable(other), type_(other.type_), button_(other.button_) {}
  void RemapReferences(const platform::CloneMap& map) override { map.Remap(button_); }

  PromoItemType Type() const { return type_; }
  void SetType(PromoItemType type) { type_ = type; }
  // Scene set-up: the button whose click is the card's.
  void SetButton(PromoItemButton* button) { button_ = button; }
  PromoItemButton* Button() const { return button_.Get(); }
  void SetOnClick(Action onClick) { onClick_ = std::move(onClick); }
  void OnClick() {
    if (onClick_) onClick_();
  }

 protected:
  void Awake() override;

 private:
  PromoItemType type_ = PromoItemType::WelcomeChallenge;
  platform::ObjectRef<PromoItemButton> button_;
  Action onClick_;
};

class PromoView final : public platform::Component,
                        public IPromoView,
                        public platform::IBeginDragHandler,
                        public platform::IEndDragHandler {
 public:
  static constexpr double AutoScrollDuration = 5.0;

  // Scene set-up: the carousel, the card templates, the separator and the page-dot template.
  void SetParts(platform::ScrollSnap* scrollSnap, const std::vector<platform::SceneObject*>& promoItemList,
                platform::SceneObject* goLine, platform::SceneObject* togglePrefab);
  void Initialize();

  bool IsActive() const override { return isActive_; }
  void Active() override;
  void DeActive() override;
  void Add(PromoItemType type, int index, Action onClick) override;
  void Remove(PromoItemType type) override;
  void EnableAutoScroll() override;
  void DisableAutoScroll() override;
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  int CardCount() const { return static_cast<int>(shownPromoItems_.size()); }
  bool AutoScrolling() const { return autoScrollCoroutine_.IsRunning(); }
  platform::ScrollSnap* Carousel() const { return scrollSnap_.Get(); }

 private:
  platform::SceneObject* GetPromoItem(PromoItemType type) const;
  void UpdatePagination();
  void RemoveToggle();
  platform::Enumerator AutoScroll();

  bool isActive_ = false;
  platform::ObjectRef<platform::ScrollSnap> scrollSnap_;
  std::vector<platform::ObjectRef<platform::SceneObject>> promoItemList_;
  platform::ObjectRef<platform::SceneObject> goLine_;
  platform::ObjectRef<platform::SceneObject> togglePrefab_;
  std::map<PromoItemType, int> shownPromoItems_;
  platform::ObjectRef<platform::SceneObject> tfPagination_;
  platform::RoutineHandle autoScrollCoroutine_;
  bool initialized_ = false;
};

class LobbyUiView final : public app::views::MonoUiView, public ILobbyView {
 public:
  static constexpr int kChipItems = 20;
  static constexpr int kTicketItems = 5;
  static constexpr float kStagger = 0.05f;
  static constexpr double kCountUpSeconds = 1.0;

  struct Parts {
    platform::TextLabel* txtChipAmount = nullptr;
    platform::RectTransform* txtChipTarget = nullptr;
    platform::TextLabel* txtLevelAmount = nullptr;
    platform::Slider* sliderLevel = nullptr;
    platform::SceneObject* freeChipsButton = nullptr;
    platform::RectTransform* tfRewardCenter = nullptr;
    PromoView* goPromoView = nullptr;
    views::PlayNowAnimationReferences playNowAnimationReferences;
    // The avatar and the atlas its built-in avatars come from; without both none is shown.
    app::RemoteImage* imgAvatar = nullptr;
    std::shared_ptr<const app::ProfileAvatarHolder> avatarHolder;
    // The free spin button; without one only FreeSpinAvailable follows the state.
    IFreeSpinButtonView* freeSpinButton = nullptr;
  };
  void SetParts(Parts parts);

  void Initialize() override;
  void Release() override;

  // IPromoView, forwarded to the carousel.
  bool IsActive() const override;
  void Active() override;
  void DeActive() override;
  void Add(PromoItemType type, int index, Action onClick) override;
  void Remove(PromoItemType type) override;
  void EnableAutoScroll() override;
  void DisableAutoScroll() override;

  // ILobbyView
  void SetLevel(int levelAmount, float levelProgress) override;
  void SetChips(std::int64_t chipsAmount) override;
  void PlayProfileChipAnimation(std::int64_t newChipAmount, Action onCompleted) override;
  void PlayProfileNewChipAnimation(std::int64_t additionalChipAmount, Action onCompleted) override;
  void PlayTicketAnimationToRewardCenter(Action onCompleted) override;
  void OnFreeSpinButtonAvailable() override;
  void OnFreeSpinButtonNotAvailable(const FreeSpinData& data) override;
  void SetPlayerProfileImage(std::int64_t userFacebookId, const std::string& userAvatarName) override;
  void ShowPlayNowAnimation() override;
  void TerminatePlayNowAnimation();

  // Counting the chip counter up, over one second.
  void PlayUserChipUpdateAnimation(std::int64_t targetChip);
  void PlayUserAdditionalChipUpdateAnimation(std::int64_t additionalChip);

  // The buttons.
  void OnProfileButtonPressed();
  void OnStoreButtonPressed();
  void OnHowToPlayButtonPressed();
  void OnPlayNowButtonPressed();
  void OnSelectTableButtonPressed();
  void OnWelcomeEventButtonPressed();
  void OnFreeChipsButtonPressed();
  void OnFreeSpinButtonPressed();
  void OnRewardsButtonPressed();
  void OnSettingsButtonPressed();

  std::int64_t CurrentUserChip() const { return currentUserChip_; }
  PromoView* Promo() const { return goPromoView_.Get(); }
  bool FreeSpinAvailable() const { return freeSpinAvailable_; }
  IFreeSpinButtonView* FreeSpinButton() const { return freeSpinButton_; }

 private:
  std::shared_ptr<LobbyController> Lobby() const;
  void Fly(int count, views::ItemType type, platform::RectTransform* target, float duration, float scale,
           std::function<void()> perItem, Action onCompleted);
  platform::Enumerator CountUp(std::int64_t target);

  platform::ObjectRef<app::RemoteImage> imgAvatar_;
  std::shared_ptr<const app::ProfileAvatarHolder> avatarHolder_;
  platform::ObjectRef<platform::TextLabel> txtChipAmount_;
  platform::ObjectRef<platform::RectTransform> txtChipTarget_;
  platform::ObjectRef<platform::TextLabel> txtLevelAmount_;
  platform::ObjectRef<platform::Slider> sliderLevel_;
  platform::ObjectRef<platform::SceneObject> freeChipsButton_;
  platform::ObjectRef<platform::RectTransform> tfRewardCenter_;
  platform::ObjectRef<PromoView> goPromoView_;
  std::int64_t currentUserChip_ = 0;
  views::PlayNowAnimationReferences playNowAnimationReferences_;
  std::shared_ptr<views::PlayNowAnimationCommand> playNowAnimationCommand_;
  std::vector<std::shared_ptr<game::commands::QueueableCommand>> flights_;
  bool freeSpinAvailable_ = false;
  // A child of this view's object: it lives as long as the view.
  IFreeSpinButtonView* freeSpinButton_ = nullptr;
};

}  // namespace kavrik::meta
