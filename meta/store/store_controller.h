// The store: the free tab (rewarded ads for chips, tickets or an experience bonus), the chips tab
// (the purchase catalogue's packs) and the premium-coin tab (no content, never selectable).
//
// StoreController is one per run (the lobby makes it). From construction to Clear it holds the
// purchaser's seven events and four game-server answers, so a purchase that completes while the
// store is closed still finishes its transaction. Each opening loads a new IStoreUiView behind the
// loading overlay; the opening reports its result once the first tab's content is ready (the
// chips tab at once, the free tab on the "ad/info" answer).
//
// Purchase progress: a started purchase raises the overlay once and locks the buy buttons; the
// first of a failure, cancellation, warning, restore, the chip update after a completion or the
// 10 s fallback ends it, and only that first end lowers the overlay. A purchase the purchaser
// refuses before it starts, or whose task ends in an exception, ends progress at once.
//
// A failed "ad/info" during an opening reports the opening as failed and closes the store, so the
// popup queue moves on; on a later switch to the free tab it leaves the page as it was.
//
// Services: the purchaser of the payments package (looked up on each use through StoreServices),
// the game service, the REST facade, ControllerServices (overlay, crash notices, localizer,
// tracker), GameServices (ad manager, user id), the controller factory's popups and the
// watch-to-earn reminders. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/ad_manager.h"
#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/queueable_controller.h"
#include "core/util/event.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/rest/rest_models.h"
#include "net/socket/response_listener.h"
#include "payments/in_app_purchaser_base.h"
#include "platform/ui/sprite.h"

namespace kavrik::services::notifications {
class WatchToEarnNotificationIdentifier;
}

namespace kavrik::app::util {
class Timer;
}

namespace kavrik::meta {

using app::controllers::NavigationType;
using app::tracking::DirectoryPage;

std::string_view ToString(NavigationType navigationType);

// One tile's data: the action its button runs and its picture (an empty sprite keeps the old one).
template <typename T>
class ItemDataBase {
 public:
  using Pressed = std::function<void(const T&)>;
  explicit ItemDataBase(Pressed onPressed) : OnPressed(std::move(onPressed)) {}
  virtual ~ItemDataBase() = default;

  Pressed OnPressed;
  const std::shared_ptr<const platform::Sprite>& ItemImage() const { return itemImage_; }
  void SetIcon(std::shared_ptr<const platform::Sprite> sprite) {
    if (sprite != nullptr) itemImage_ = std::move(sprite);
  }

 private:
  std::shared_ptr<const platform::Sprite> itemImage_;
};

// One chip pack with its best-deal (IsExpensive) and most-popular marks.
class PurchasableItemData final : public ItemDataBase<std::shared_ptr<const payments::PurchasableItem>> {
 public:
  PurchasableItemData(std::shared_ptr<const payments::PurchasableItem> item, Pressed onPressed)
      : ItemDataBase(std::move(onPressed)), PurchasableItem(std::move(item)) {}
  std::shared_ptr<const payments::PurchasableItem> PurchasableItem;
  bool IsExpensive() const { return isExpensive_; }
  void SetIsExpensive(bool enabled) { isExpensive_ = enabled; }
  bool IsPopular() const { return isPopular_; }
  void SetIsPopular(bool enabled) { isPopular_ = enabled; }

 private:
  bool isExpensive_ = false;
  bool isPopular_ = false;
};

// One rewarded-ad offer as the web service sent it.
class FreeTabItemData final : public ItemDataBase<FreeTabItemData> {
 public:
  FreeTabItemData(net::rest::AdInfo adInfo, Pressed onPressed)
      : ItemDataBase(std::move(onPressed)), AdInfo(std::move(adInfo)) {}
  net::rest::AdInfo AdInfo;
};

using PurchasableItemList = std::vector<std::shared_ptr<PurchasableItemData>>;
using FreeTabItemList = std::vector<std::shared_ptr<FreeTabItemData>>;

// What the store controller asks of its screen.
class IStoreUiView : public virtual app::views::IUiView {
 public:
  virtual NavigationType CurrentNavigation() const = 0;
  virtual void SetInitializeNavigation(NavigationType navigationType) = 0;
  virtual void RenderItems(const PurchasableItemList& items) = 0;
  virtual void RenderItems(const FreeTabItemList& items) = 0;
  virtual void LockBuyButtons() = 0;
  virtual void UnLockBuyButtons() = 0;
  virtual void SetUserChips(std::int64_t chips) = 0;
  virtual void SetUserTickets(std::int64_t tickets) = 0;
  virtual void OpenPurchaseCanceled() = 0;
  virtual void PlayChipAnimation(const std::string& productId, std::int64_t targetChips) = 0;
  virtual void PlayChipAnimation(const FreeTabItemData& item) = 0;
  virtual void PlayChipAnimation(const FreeTabItemData& item, std::int64_t targetChips) = 0;
  virtual void PlayBonusCollectAnimation(const FreeTabItemData& item) = 0;
  virtual void PlayTicketAnimation() = 0;
  virtual void SetStoreController(std::weak_ptr<app::controllers::IStoreController> controller) = 0;
  virtual void SetFreeTabs(bool enabled) = 0;
  virtual void OpenCurrentNavigationTab() = 0;
  virtual void UpdateReward(const std::shared_ptr<FreeTabItemData>& item) = 0;
  virtual void SetEarnedExperience(int amount) = 0;
  virtual void MoveTicketAnimation(std::int64_t tickets) = 0;
};

// Where the store finds the run's purchaser; unset, it asks the package provider's payments package.
struct StoreServices {
  std::function<std::shared_ptr<payments::InAppPurchaserBase>()> purchaser;
  static StoreServices& Instance() {
    static StoreServices services;
    return services;
  }
  // The payments package's purchaser; nothing while there is none.
  std::shared_ptr<payments::InAppPurchaserBase> Purchaser() const;
};

class StoreController final : public net::socket::ResponseReceiver,
                              public app::controllers::CompositeController,
                              public app::controllers::IStoreController {
 public:
  static constexpr float EndPurchaseProgressUiTimeOut = 10.0f;
  static constexpr int kFreeTabPriority = 1007;
  static constexpr int kPriority = 1004;
  static constexpr int kPurchaseLoadingTimeoutSeconds = 30;

  explicit StoreController(app::controllers::IControllerListener* listener);
  ~StoreController() override;

  // IStoreController.
  void Open(DirectoryPage directoryPage, DirectoryPage placementDetailed, NavigationType navigationType,
            bool freeTabEnable, app::controllers::Action onOpenedCb) override;
  using CompositeController::Open;
  void SetReadyToOpen(DirectoryPage directoryPage, DirectoryPage placementDetailed,
                      NavigationType navigationType, bool freeTabEnable) override;
  void SetPurchaseCanceledPopUp(const std::string& message) override;
  void OnPressedTabNavigationButton(NavigationType navigationType) override;

  int Priority() const override;
  void OpenInQueue() override;
  void Clear() override;

  // The purchase a pack's button starts; the task ends with the purchaser's.
  platform::Task<void> PurchaseItem(const std::shared_ptr<const payments::PurchasableItem>& item);
  // The rewarded ad an offer's button shows; the task ends after the ad's outcome was handled.
  platform::Task<void> ShowRewardedVideo(const FreeTabItemData& item);

  bool PurchaseInProgress() const { return purchaseOverlayUp_; }
  NavigationType InitialNavigationType() const { return initialNavigationType_; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { storeUiView_ = nullptr; }

 private:
  struct PurchaserLinks;

  void Record(DirectoryPage directoryPage, DirectoryPage placementDetailed, NavigationType navigationType,
              bool freeTabEnable);
  void TrackOpening();
  void ReportOpened(bool result);
  void OnStoreUiViewCreated(IStoreUiView& view);

  void InitializePurchasableItems();
  void InitializeFreeTabItems(const std::shared_ptr<net::rest::AdsInfoWebResponse>& response);
  std::shared_ptr<FreeTabItemData> MakeFreeTabItem(const net::rest::AdInfo& adInfo);

  void OnStartPurchase(const std::shared_ptr<const payments::PurchasableItem>& item);
  void EndPurchaseProgress();
  void SubscribePurchaser();
  void UnsubscribePurchaser();
  void OnPurchaseCompleted(const payments::PurchaseCompleteEventArgs& args);
  void OnPurchaseFailed(const payments::PurchaseFailedEventArgs& args);
  void OnPurchaseCancelled(const payments::PurchaseCanceledEventArgs& args);
  void OnPurchaseWarningOccurred(const payments::PurchaseWarningEventArgs& args);
  void OnPurchaseRestored(const payments::PurchaseRestoredEventArgs& args);
  void OnPurchasePending(const payments::PurchasePendingEventArgs& args);
  void OnPurchasePendingApprovalOccurred(const payments::PurchasePendingApprovalEventArgs& args);

  void OnRewardedAdResult(const FreeTabItemData& item, DirectoryPage placement,
                          app::ads::RewardedAdResult result);
  void Collect(const FreeTabItemData& item);
  void OnCollectContinuation(const std::shared_ptr<net::rest::AdsCollectWebResponse>& response);
  void OpenAdsPopup(const std::string& titleKey, const std::string& messageKey);

  void OnFetchUserProfileResponse(const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response);
  void OnChipChangeForMyUserResponse(
      const std::shared_ptr<net::protocol::ChipChangeForMyUserResponse>& response);
  void OnEarnedExperienceDuringBonusResponse(
      const std::shared_ptr<net::protocol::EarnedExperienceDuringBonusResponse>& response);
  void OnTicketsUpdate(const std::shared_ptr<net::protocol::UpdateTicketsResponse>& response);
  void RegisterResponses();
  void UnregisterResponses();
  void TrackRetargeting(app::tracking::PurchaseRetargetActionType action);

  IStoreUiView* storeUiView_ = nullptr;
  std::shared_ptr<const payments::PurchasableItem> possiblePurchasableItem_;
  std::shared_ptr<const payments::PurchasableItem> lastPurchasableItem_;
  std::optional<FreeTabItemData> lastFreeTabItem_;
  bool freeTabsEnabled_ = false;
  NavigationType initialNavigationType_ = NavigationType::Chips;
  DirectoryPage directoryPageForOpen_ = DirectoryPage::Unknown;
  DirectoryPage placementDetailedForOpen_ = DirectoryPage::Unknown;
  std::unique_ptr<services::notifications::WatchToEarnNotificationIdentifier>
      watchToEarnNotificationIdentifier_;

  std::unique_ptr<PurchaserLinks> purchaserLinks_;
  std::shared_ptr<app::util::Timer> endProgressTimer_;
  // The overlay this store raised for the purchase in progress, lowered at most once.
  bool purchaseOverlayUp_ = false;
  // An opening waits for its first tab's content; later builds report nothing.
  bool openingWaiting_ = false;
  // Purchaser events seen since the last purchase started, to tell a refusal from a start.
  int purchaseEvents_ = 0;
  bool registered_ = false;
};

}  // namespace kavrik::meta
