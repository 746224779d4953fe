// LobbyUiView: the lobby screen. It shows the player's chips (short chip format), level, avatar
// and free-spin button, flies chips and tickets into the chip counter and the rewards button,
// plays the play-now hint and forwards every lobby button to the LobbyController it was given.
// It carries the promotion carousel (PromoView) and forwards the carousel's operations to it.
//
// Flights start at once, outside the command queue, from the view's own position; item i leaves
// i x 0.05 s after the first:
//   PlayProfileChipAnimation(n)      20 chips to the chip counter over 1.1 s (scale 10, "UI" 50);
//                                    each landing counts the counter up to n while the lobby is
//                                    active; then onCompleted. n == 0 does nothing at all.
//   PlayProfileNewChipAnimation(a)   20 chips over 1.0 s; once all landed the counter counts up
//                                    by a, then onCompleted.
//   PlayTicketAnimationToRewardCenter  5 tickets to the rewards button over 1.0 s (scale 14).
// A count-up lasts 1 s: each frame the counter shows current + (target - current) x t, truncated,
// t the time since the count-up began (t = 0 first, so the first value is the current one), and
// the target itself once t reaches 1: it never passes the target.
//
// PromoView: the swipeable row of promotion cards (one per PromoItemType) on a scroll-snap
// carousel with one page dot per card. One card hides the dots and turns dragging off; two or
// more show both. Auto-scroll waits 5 s, moves to the next card (from the last back to the
// first) and repeats, while the carousel is active with cards; a drag pauses it until it ends.
// Removing the last card deactivates the carousel. PromoItem: one card; its click runs the action
// it was given.
//
// Scene parts are set by the prefab builder (lobby_view_assets.h); a missing part skips what
// needs it. Components owned by their scene object; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/views/mono_ui_view.h"
#include "app/views/mono_view.h"
#include "meta/lobby/lobby_views.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/routine.h"
#include "platform/ui/event_handlers.h"
#include "views/items/collect_item_view.h"
#include "views/items/play_now_animation_command.h"

namespace kavrik::platform {
class RectTransform;
class ScrollSnap;
class SceneObject;
class Slider;
class TextLabel;
}  // namespace kavrik::platform

namespace kavrik::app {
class RemoteImage;
class ProfileAvatarHolder;
}  // namespace kavrik::app

namespace kavrik::views {
class MoveCollectItemsCommand;
}

namespace kavrik::meta {

class LobbyController;

class PromoItem final : public platform::Cloneable<PromoItem, app::views::MonoView> {
 public:
  PromoItemType promoItemType = PromoItemType::WelcomeChallenge;

  void SetOnClick(Action onClick) { _onClick = std::move(onClick); }
  // Bound to the card's button.
  void OnClick();

 private:
  Action _onClick;
};

class PromoView final : public app::views::MonoView,
                        public IPromoView,
                        public platform::IBeginDragHandler,
                        public platform::IEndDragHandler {
 public:
  static constexpr float AutoScrollDuration = 5.0f;

  // Scene parts.
  platform::ScrollSnap* simpleScrollSnap = nullptr;
  std::vector<PromoItem*> promoItemList;
  bool hasPromoItemList = true;  // false: the scene set no list at all
  platform::SceneObject* goLine = nullptr;
  platform::SceneObject* togglePrefab = nullptr;

  void Initialize() override;

  bool IsActive() const override { return _isActive; }
  void Active() override;
  void DeActive() override;
  void Add(PromoItemType type, int index, Action onClick) override;
  void Remove(PromoItemType type) override;
  void EnableAutoScroll() override;
  void DisableAutoScroll() override;

  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  bool IsAutoScrolling() const { return _autoScrollCoroutine.IsRunning(); }
  int ShownCount() const { return static_cast<int>(_shownPromoItems.size()); }

 private:
  PromoItem* GetPromoItem(PromoItemType type) const;
  PromoItem* FindShownItem(PromoItemType type, int* panelIndex) const;
  void AddToggle();
  void RemoveToggle();
  void ShouldShowPagination();
  void SetCarouselVisible(bool visible);
  platform::Enumerator AutoScroll();

  bool _isActive = false;
  std::map<PromoItemType, int> _shownPromoItems;
  platform::SceneObject* _tfPagination = nullptr;
  platform::RoutineHandle _autoScrollCoroutine;
};

class LobbyUiView final : public app::views::MonoUiView, public ILobbyView {
 public:
  static constexpr int ChipItemCount = 20;
  static constexpr int TicketItemCount = 5;
  static constexpr float Stagger = 0.05f;
  static constexpr float ChipFlightSeconds = 1.1f;
  static constexpr float NewChipFlightSeconds = 1.0f;
  static constexpr float TicketFlightSeconds = 1.0f;
  static constexpr float ChipScale = 10.0f;
  static constexpr float TicketScale = 14.0f;
  static constexpr int FlightOrder = 50;
  static constexpr float CountUpSeconds = 1.0f;
  static constexpr const char* LevelFormat = "Level: {0}";

  // Scene parts.
  app::RemoteImage* imgAvatar = nullptr;
  const app::ProfileAvatarHolder* avatarHolder = nullptr;
  platform::TextLabel* txtChipAmount = nullptr;
  platform::RectTransform* txtChipTarget = nullptr;
  platform::TextLabel* txtLevelAmount = nullptr;
  platform::Slider* sliderLevel = nullptr;
  IFreeSpinButtonView* freeSpinButtonView = nullptr;
  platform::SceneObject* freeChipsButton = nullptr;
  platform::RectTransform* tfRewardCenter = nullptr;
  PromoView* goPromoView = nullptr;
  views::PlayNowAnimationReferences playNowAnimationReferences;

  void Initialize() override;
  void Release() override;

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

  // IPromoView, forwarded to the carousel.
  bool IsActive() const override { return goPromoView != nullptr && goPromoView->IsActive(); }
  void Active() override;
  void DeActive() override;
  void Add(PromoItemType type, int index, Action onClick) override;
  void Remove(PromoItemType type) override;
  void EnableAutoScroll() override;
  void DisableAutoScroll() override;

  // Bound to the buttons.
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

  // The counter's count-ups: to a target, or up by an amount from what it shows.
  void PlayUserChipUpdateAnimation(std::int64_t targetChip);
  void PlayUserAdditionalChipUpdateAnimation(std::int64_t additionalChip);

  std::int64_t CurrentUserChip() const { return _currentUserChip; }
  int RunningCountUps() const;

 private:
  std::shared_ptr<LobbyController> Lobby() const;
  void Fly(int count, views::ItemType type, platform::RectTransform* target, float duration, float scale,
           Action perItem, Action onCompleted);
  void StartCountUp(std::int64_t targetChip);
  platform::Enumerator CountUp(std::int64_t targetChip);

  std::int64_t _currentUserChip = 0;
  std::shared_ptr<views::PlayNowAnimationCommand> _playNowAnimationCommand;
  std::vector<std::shared_ptr<views::MoveCollectItemsCommand>> _flights;
  std::vector<platform::RoutineHandle> _countUps;
};

}  // namespace kavrik::meta
