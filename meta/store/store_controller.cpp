/*
 * Runs the store screen: it opens on the chips or the free tab, fills the tabs, sells chip packs
 * through the in-app purchaser and gives rewards for watched ads. A pack's press leads to
 * PurchaseItem, which raises the overlay and locks the buy buttons; the purchaser's events, a
 * timer or a chip change from the game server take them down again. A free offer's press shows an
 * ad, collects its reward over the web service and redraws the offer. Server answers and purchaser
 * events are heard from construction until Clear or destruction, so the handlers must cope with a
 * missing view.
 */
#include "meta/store/store_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/reporting/crash_exceptions.h"
#include "app/startup/package_provider.h"
#include "app/util/timer.h"
#include "app/views/ui_view_factory.h"
#include "core/logging/log.h"
#include "core/util/enum_names.h"
#include "core/util/weak_self.h"
#include "game/model/game_services.h"
#include "net/rest/rest_requests.h"
#include "net/rest/web_service.h"
#include "net/socket/game_service.h"
#include "payments/in_app_purchase_package.h"
#include "payments/purchase_request.h"
#include "platform/tasks/task_exceptions.h"
#include "services/notifications/local_notification_centers.h"

namespace kavrik::meta {

namespace {

using app::ads::RewardedAdResult;
using app::controllers::ControllerServices;
using app::tracking::AdsActionType;
using app::tracking::AdsType;
using Log = core::Log<StoreController>;
using net::rest::AdType;
using net::socket::GameService;

// Without a localizer the term itself is shown, so a popup still has some text.
std::string Localized(const std::string& term) {
  const auto& localizer = ControllerServices::Instance().localizer;
  return localizer != nullptr ? localizer->Localized(term) : term;
}

void Notify(const std::string& name, const std::string& message) {
  if (const auto& crash = ControllerServices::Instance().crashNotifier) crash->Notify(name, message);
}

// Gives a borrowed pointer that is null when no tracker is installed; callers test it before each
// event.
app::tracking::IEventTracker* Tracker() { return ControllerServices::Instance().eventTracker.get(); }

std::string_view ToString(RewardedAdResult result) {
  switch (result) {
    case RewardedAdResult::NotLoaded: return "NotLoaded";
    case RewardedAdResult::Failed: return "Failed";
    case RewardedAdResult::Cancelled: return "Cancelled";
    case RewardedAdResult::Rewarded: return "Rewarded";
    case RewardedAdResult::IdfaAuthorizationError: return "IdfaAuthorizationError";
  }
  // Reached when the value matches none of the enumerators, for instance after a cast from an
  // integer. Without it such a value would run off the end of the function.
  return "Unknown";
}

std::string_view ToString(AdType type) {
  switch (type) {
    case AdType::Chips: return "Chips";
    case AdType::Ticket: return "Ticket";
    case AdType::Bonus: return "Bonus";
    case AdType::Unknown: return "Unknown";
  }
  return "Unknown";
}

// Maps an offer to the placement used both for tracking and for asking the ad manager for a video.
// A null item and an unknown type both give Unknown, which TrackAdPlacement then drops.
DirectoryPage PlacementOf(const FreeTabItemData* item) {
  if (item == nullptr) return DirectoryPage::Unknown;
  switch (item->AdInfo.Type()) {
    case AdType::Chips: return DirectoryPage::W2EChip;
    case AdType::Ticket: return DirectoryPage::W2ETicket;
    case AdType::Bonus: return DirectoryPage::W2Exp;
    case AdType::Unknown: return DirectoryPage::Unknown;
  }
  return DirectoryPage::Unknown;
}

// Sends one rewarded-ad event. A Ticket offer that is pressed arrives here as W2ETicket with
// Click, while an offer of unknown type sends nothing.
void TrackAdPlacement(DirectoryPage placement, AdsActionType action) {
  if (placement == DirectoryPage::Unknown) return;
  if (auto* tracker = Tracker())
    tracker->TriggerAdsPlacementPerformanceEvent(AdsType::Rewarded, placement, action);
}

// The static empty string gives the returned reference something that outlives the call when the
// event carries no product id.
const std::string& ProductIdOf(const payments::PurchaseEventArgs& args) {
  static const std::string none;
  return args.ProductId() ? *args.ProductId() : none;
}

// Expects a task that did not succeed. With no exception stored, such a task was cancelled. A
// single inner exception is described directly, since the aggregate's own text would hide the
// cause; with several, the aggregate's text is used.
std::string TaskFailureText(const platform::Task<void>& task) {
  const auto exception = task.Exception();
  if (exception == nullptr) return "the purchase was cancelled";
  const auto& inner = exception->InnerExceptions();
  return inner.size() == 1 ? platform::DescribeException(inner.front()) : std::string(exception->what());
}

}  // namespace

std::string_view ToString(NavigationType navigationType) {
  switch (navigationType) {
    case NavigationType::Free: return "Free";
    case NavigationType::Chips: return "Chips";
    case NavigationType::KpCoin: return "KpCoin";
    case NavigationType::Unknown: return "Unknown";
  }
  return "Unknown";
}

// Looks the purchaser up at each call. An injected `purchaser` function wins, even when it answers
// null; otherwise the payments package is sought in the running app's provider. The result may be
// null, and every caller here checks for that.
std::shared_ptr<payments::InAppPurchaserBase> StoreServices::Purchaser() const {
  if (purchaser) return purchaser();
  const auto provider =
      std::dynamic_pointer_cast<app::KavrikPackageProvider>(app::PackageProvider::Instance());
  if (provider == nullptr) return nullptr;
  const auto package = provider->Find<payments::InAppPurchasePackageBase>();
  if (package == nullptr) {
    Log::Error("[StoreController]::InAppPurchaser: there is no payments package");
    return nullptr;
  }
  return package->InAppPurchaser();
}

// The purchaser whose events this store holds, with their tokens.
struct StoreController::PurchaserLinks {
  // Held weakly so the store does not keep the purchaser alive. The tokens belong to this very
  // purchaser, so UnsubscribePurchaser uses this pointer and not a new lookup, which might find
  // another one.
  std::weak_ptr<payments::InAppPurchaserBase> purchaser;
  core::SubscriptionToken completed{}, failed{}, cancelled{}, warning{}, pending{}, restored{}, approval{};
};

StoreController::StoreController(app::controllers::IControllerListener* listener)
    : CompositeController(listener) {
  // Gives Priority and TrackOpening a defined tab before the first Record. The purchaser is
  // subscribed here, not at opening, so a purchase event that arrives with no store on screen is
  // still handled; the payments package therefore has to be registered before the store is built.
  initialNavigationType_ = NavigationType::Chips;
  SubscribePurchaser();
  RegisterResponses();
  watchToEarnNotificationIdentifier_ =
      std::make_unique<services::notifications::WatchToEarnNotificationIdentifier>();
}

StoreController::~StoreController() {
  // The run's store goes only with the process; a test's must leave no callback behind.
  UnregisterResponses();
  // After Clear both calls do nothing, as registered_ is false and purchaserLinks_ is null by
  // then. The purchaser's handlers capture a bare `this`, so they must be gone before the members
  // are destroyed.
  UnsubscribePurchaser();
  if (endProgressTimer_ != nullptr) endProgressTimer_->Stop();
}

// ---- Opening ----

void StoreController::Record(DirectoryPage directoryPage, DirectoryPage placementDetailed,
                             NavigationType navigationType, bool freeTabEnable) {
  // These values stay until the next Record. The view reads the tab and the free-tab flag when it
  // is created, and the two pages are sent again with the retargeting events of a cancelled
  // purchase.
  directoryPageForOpen_ = directoryPage;
  placementDetailedForOpen_ = placementDetailed;
  initialNavigationType_ = navigationType;
  freeTabsEnabled_ = freeTabEnable;
}

void StoreController::Open(DirectoryPage directoryPage, DirectoryPage placementDetailed,
                           NavigationType navigationType, bool freeTabEnable,
                           app::controllers::Action onOpenedCb) {
  // Recorded first because loading the view reads these values. The waiting flag is also raised
  // before CompositeOpen, since ReportOpened drops a report that comes while the flag is down.
  Record(directoryPage, placementDetailed, navigationType, freeTabEnable);
  openingWaiting_ = true;
  CompositeOpen(std::move(onOpenedCb));
  TrackOpening();
}

void StoreController::SetReadyToOpen(DirectoryPage directoryPage, DirectoryPage placementDetailed,
                                     NavigationType navigationType, bool freeTabEnable) {
  // Recorded before the store joins the queue, because Priority answers from the recorded tab.
  Record(directoryPage, placementDetailed, navigationType, freeTabEnable);
  app::controllers::UiQueueManager::Instance().Enqueue(*this);
}

void StoreController::OpenInQueue() {
  // The queue passes no arguments: the pages and tab are those that SetReadyToOpen recorded. From
  // here on the steps match a direct Open.
  openingWaiting_ = true;
  CompositeController::OpenInQueue();
  TrackOpening();
}

int StoreController::Priority() const {
  return initialNavigationType_ == NavigationType::Free ? kFreeTabPriority : kPriority;
}

void StoreController::TrackOpening() {
  // A store opened on the free tab is not yet a purchase view. That event is sent from
  // OnPressedTabNavigationButton, with other pages, when the player moves to the chips tab.
  if (initialNavigationType_ != NavigationType::Chips) return;
  if (auto* tracker = Tracker())
    tracker->TriggerPurchaseViewEvent(directoryPageForOpen_, placementDetailedForOpen_);
}

void StoreController::ReportOpened(bool result) {
  // Only the opening's first report reaches the framework: every report lowers the overlay, and
  // a tab switch's must not lower one that a purchase raised.
  if (!openingWaiting_) return;
  // Lowered before the framework is told, so a report made from inside that call is dropped too.
  openingWaiting_ = false;
  SetCompositeOpenedResult(result);
}

void StoreController::LoadView() {
  RequestView<IStoreUiView>(app::views::UiViewOperation::CreateStoreUiView,
                            [this](IStoreUiView& view) { OnStoreUiViewCreated(view); });
}

void StoreController::OnStoreUiViewCreated(IStoreUiView& view) {
  // Set before anything is requested, because the wallet handlers ignore answers while this
  // pointer is null. The profile requested at the end comes back to OnFetchUserProfileResponse,
  // which fills in the chips and tickets.
  storeUiView_ = &view;
  view.SetFreeTabs(freeTabsEnabled_);
  view.SetInitializeNavigation(initialNavigationType_);
  view.SetStoreController(core::SharedSelf(*this));
  net::protocol::FetchUserProfileRequest request;
  request.userId = game::model::GameServices::Instance().MyUserId();
  GameService::Instance().SendRequest(request);
}

void StoreController::Clear() {
  // The store's own callbacks are removed before the base class clears, so no server answer or
  // purchaser event reaches a controller that is already being taken down.
  UnregisterResponses();
  UnsubscribePurchaser();
  CompositeController::Clear();
}

// ---- Tabs ----

void StoreController::OnPressedTabNavigationButton(NavigationType navigationType) {
  // Fills the chosen tab and, during an opening, settles whether the opening succeeded. The chips
  // tab is filled at once from the purchaser; the free tab has to wait for the web service's
  // answer.
  switch (navigationType) {
    case NavigationType::Chips:
      InitializePurchasableItems();
      if (storeUiView_ != nullptr) storeUiView_->OpenCurrentNavigationTab();
      // With an empty catalog InitializePurchasableItems has already reported false and lowered
      // the waiting flag, so this true is dropped and the opening stays failed.
      ReportOpened(true);
      if (initialNavigationType_ == NavigationType::Free) {
        if (auto* tracker = Tracker())
          tracker->TriggerPurchaseViewEvent(DirectoryPage::W2E, DirectoryPage::ChipsTabButton);
      }
      break;
    case NavigationType::Free: {
      // The answer may come after the store is gone. The weak pointer turns it into a no-op then.
      const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
      const auto onAnswer = [weak](const std::shared_ptr<net::rest::AdsInfoWebResponse>& response) {
        if (const auto self = weak.lock()) self->InitializeFreeTabItems(response);
      };
      auto& web = net::rest::WebService::Instance();
      if (web.Service() == nullptr) {
        Log::Error(
            "[StoreController]::OnPressedTabNavigationButton: there is no web service for \"ad/info\"");
        // A null answer takes the same path as a failed request, so an opening on this tab is
        // ended and does not wait for a reply that cannot come.
        onAnswer(nullptr);
      } else {
        web.SendRequest<net::rest::AdsInfoWebResponse>(std::make_shared<net::rest::AdsInfoWebRequest>(),
                                                       onAnswer);
      }
      // The three placements count as seen when the tab is pressed, whatever the web service
      // answers later and whichever offers it lists.
      for (const DirectoryPage placement :
           {DirectoryPage::W2EChip, DirectoryPage::W2ETicket, DirectoryPage::W2Exp}) {
        TrackAdPlacement(placement, AdsActionType::See);
      }
      break;
    }
    case NavigationType::KpCoin:
    case NavigationType::Unknown: break;
  }
}

void StoreController::InitializePurchasableItems() {
  const auto purchaser = StoreServices::Instance().Purchaser();
  payments::InAppPurchaserBase::Items items =
      purchaser != nullptr ? purchaser->PurchasableItems() : payments::InAppPurchaserBase::Items{};
  // Nulls are removed before the empty test and the sort: the comparison reads both prices, and a
  // catalog holding nothing but nulls must count as empty.
  std::erase(items, nullptr);
  if (items.empty()) {
    Log::Error("[StoreController]::OrderPurchasableItems: PurchasableItems count is 0!");
    Notify("Purchase Catalog Empty Error", "PurchasableItems count is 0! (eg. empty catalog etc.)");
    ReportOpened(false);
    return;
  }
  // Sorts from dearest to cheapest. Being stable, it keeps the purchaser's order among packs with
  // the same price, so they do not change places between two fillings.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->PriceAmount > b->PriceAmount; });
  PurchasableItemList packs;
  const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
  for (const auto& item : items) {
    // The view may keep a pack longer than the store lives, hence the weak pointer. The task is
    // discarded because PurchaseItem deals with the outcome in its own continuation.
    packs.push_back(std::make_shared<PurchasableItemData>(
        item, [weak](const std::shared_ptr<const payments::PurchasableItem>& pressed) {
          if (const auto self = weak.lock()) (void)self->PurchaseItem(pressed);
        }));
    Log::Info("[StoreController]::InitializePurchasableItems: AvailablePurchasableItem: {0}",
              item->Id().value_or(""));
  }
  // Relies on the sort above and on a list that is not empty. Prices 100, 50, 20 and 10 mark 100
  // as expensive and 20, the third, as popular. With three packs at 50, 20 and 10 the last one,
  // 10, is popular, and a single pack gets both marks.
  const payments::PurchasableItem& dearest = *items.front();
  const payments::PurchasableItem& popular = items.size() >= 4 ? *items[2] : *items.back();
  for (const auto& pack : packs) {
    // Compares the items by value and not by address, so two packs that compare equal to the
    // dearest one are both marked.
    pack->SetIsExpensive(*pack->PurchasableItem == dearest);
    pack->SetIsPopular(*pack->PurchasableItem == popular);
  }
  if (storeUiView_ != nullptr) storeUiView_->RenderItems(packs);
}

std::shared_ptr<FreeTabItemData> StoreController::MakeFreeTabItem(const net::rest::AdInfo& adInfo) {
  // Used for the first list and again after a reward is collected, so the replacement offer can be
  // pressed just like the one it replaces.
  const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
  return std::make_shared<FreeTabItemData>(adInfo, [weak](const FreeTabItemData& pressed) {
    if (const auto self = weak.lock()) (void)self->ShowRewardedVideo(pressed);
  });
}

void StoreController::InitializeFreeTabItems(const std::shared_ptr<net::rest::AdsInfoWebResponse>& response) {
  if (response == nullptr || !response->Success()) {
    if (response != nullptr)
      Log::Error("[StoreController]::InitializeFreeTabItems : adsInfoWebResponse is not success ! ");
    // An opening without its first tab would stay up but hidden and hold the popup queue: it
    // ends as a failed opening instead.
    const bool opening = openingWaiting_;
    // ReportOpened lowers openingWaiting_, which is why its value was saved first; tested
    // afterwards it would always be false. When a mere tab switch fails, the saved value is false
    // and the store stays open.
    ReportOpened(false);
    if (opening && IsActive()) ForceToClose();
    return;
  }
  FreeTabItemList offers;
  // A successful answer without an ad list is not a failure: the tab is drawn empty and the
  // opening succeeds.
  const auto& ads = response->ads;
  if (ads) {
    for (const auto& ad : *ads) {
      if (!ad.type && !ad.status && !ad.reward && !ad.next_reward) continue;  // an empty entry
      offers.push_back(MakeFreeTabItem(ad));
      Log::Info("[StoreController]::InitializeFreeTabItems: AvailableFreeTabItem: {0}", ToString(ad.Type()));
    }
    // A countdown that is not zero on the first listed ad triggers the question how much
    // experience the bonus has earned. The reply goes to OnEarnedExperienceDuringBonusResponse.
    // Countdowns of later entries are not looked at here.
    if (!ads->empty() && ads->front().countdown != 0) {
      GameService::Instance().SendRequest(net::protocol::EarnedExperienceDuringBonusRequest{});
    }
  }
  // The offers are drawn before the tab is opened and before the opening is reported, so the tab
  // already has its content when it appears.
  if (storeUiView_ != nullptr) {
    storeUiView_->RenderItems(offers);
    storeUiView_->OpenCurrentNavigationTab();
  }
  ReportOpened(true);
}

// ---- Buying ----

platform::Task<void> StoreController::PurchaseItem(
    const std::shared_ptr<const payments::PurchasableItem>& item) {
  // Starts one purchase and makes sure that an attempt which cannot go on gives the player the
  // screen back. The returned task follows the purchaser's task; what was bought, or why it
  // failed, is told through the purchaser's events.
  if (item == nullptr) {
    Log::Error("[StoreController]::PurchaseItem: PurchasableItem is null!");
    Notify("Purchase Item Null Error", "PurchasableItem is null");
    return platform::Task<void>::CompletedTask();
  }
  const payments::PurchaseRequest request(item);
  // Must come before Purchase. The purchaser may raise an event during that call, and its handler
  // has to find the overlay and the locks in place to remove them; done afterwards, they would go
  // up with nothing left to end them.
  OnStartPurchase(item);
  Log::Info("[StoreController]::PurchaseItem: Attempting to purchase {0}", item->ProductCode.value_or(""));
  const auto purchaser = StoreServices::Instance().Purchaser();
  // Restarts the event count for this attempt. If the purchaser raises, say, a cancellation inside
  // Purchase, the count goes from 0 to 1, and the check below does not take the finished task for
  // a refusal.
  const int eventsBefore = purchaseEvents_ = 0;
  platform::Task<void> task;
  try {
    if (purchaser != nullptr) task = purchaser->Purchase(request);
  } catch (...) {
    // Turns a throw into a failed task, so that it is logged, reported and cleaned up by the same
    // continuation as a failure that comes later.
    task = platform::Task<void>::FromException(std::current_exception());
  }
  // The task is still empty when there was no purchaser to call.
  if (!task) {
    Log::Error("[StoreController]::PurchaseItem: there is no purchaser to buy {0}",
               item->ProductCode.value_or(""));
    EndPurchaseProgress();
    return platform::Task<void>::CompletedTask();
  }
  // Already over with no event: the purchaser refused the request, and nothing will end it later.
  if (task.IsCompletedSuccessfully() && purchaseEvents_ == eventsBefore) {
    Log::Warn("[StoreController]::PurchaseItem: the purchase of {0} was refused before it started",
              item->ProductCode.value_or(""));
    EndPurchaseProgress();
    return task;
  }
  const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
  return task.ContinueWith([weak](const platform::Task<void>& done) {
    // Success leaves the overlay alone: the purchase events, or the chip change that follows them,
    // decide when it comes down.
    if (done.IsCompletedSuccessfully()) return;
    // Marks the failure as handled, since it is logged and reported here and goes no further. The
    // report is made even if the store has gone meanwhile; the weak pointer guards just the
    // screen's cleanup.
    done.MarkExceptionObserved();
    const std::string text = TaskFailureText(done);
    Log::Error("[StoreController]::PurchaseItemAsync: {0}", text);
    if (const auto& crash = ControllerServices::Instance().crashNotifier) {
      crash->Notify("PurchaseItemException", app::reporting::PurchaseItemException(text).what());
    }
    if (const auto self = weak.lock()) self->EndPurchaseProgress();
  });
}

void StoreController::OnStartPurchase(const std::shared_ptr<const payments::PurchasableItem>& item) {
  // Remembers the pack the player tried to buy, so a cancelled purchase can name it in the
  // retargeting events.
  possiblePurchasableItem_ = item;
  // Show and Hide are paired through this flag. A second start while the overlay is up does not
  // show it again, and EndPurchaseProgress does not hide an overlay that the store did not raise.
  // The buttons are locked in either case.
  if (!purchaseOverlayUp_) {
    if (const auto& overlay = ControllerServices::Instance().loadingOverlay)
      overlay->Show(kPurchaseLoadingTimeoutSeconds);
    purchaseOverlayUp_ = true;
  }
  if (storeUiView_ != nullptr) storeUiView_->LockBuyButtons();
  if (auto* tracker = Tracker()) tracker->TriggerPurchaseClickEvent(*item);
}

// Several paths can reach this for the same purchase, for example a chip change and then a late
// task failure. The second call finds no timer and a lowered flag, and merely unlocks the buttons
// once more.
void StoreController::EndPurchaseProgress() {
  if (endProgressTimer_ != nullptr) {
    endProgressTimer_->Stop();
    endProgressTimer_ = nullptr;
  }
  if (purchaseOverlayUp_) {
    purchaseOverlayUp_ = false;
    if (const auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Hide();
  }
  if (storeUiView_ != nullptr) storeUiView_->UnLockBuyButtons();
}

// ---- Purchaser events ----

void StoreController::SubscribePurchaser() {
  // Subscribes to all seven purchaser events and keeps the tokens with the purchaser they came
  // from. A new event needs a token in PurchaserLinks and a matching line in UnsubscribePurchaser,
  // or its handler would outlive the store.
  const auto purchaser = StoreServices::Instance().Purchaser();
  if (purchaser == nullptr) {
    Log::Warn("[StoreController]:: there is no purchaser to listen to");
    return;
  }
  auto links = std::make_unique<PurchaserLinks>();
  links->purchaser = purchaser;
  // The purchaser raises on the main thread while this store lives (Clear or the destructor unsubscribe).
  links->completed = purchaser->PurchaseCompleted().Subscribe(
      [this](const payments::InAppPurchaserBase&, const payments::PurchaseCompleteEventArgs& a) {
        OnPurchaseCompleted(a);
      });
  links->failed = purchaser->PurchaseFailed().Subscribe(
      [this](const payments::InAppPurchaserBase&, const payments::PurchaseFailedEventArgs& a) {
        OnPurchaseFailed(a);
      });
  links->cancelled = purchaser->PurchaseCancelled().Subscribe(
      [this](const payments::InAppPurchaserBase&, const payments::PurchaseCanceledEventArgs& a) {
        OnPurchaseCancelled(a);
      });
  links->warning = purchaser->PurchaseWarningOccurred().Subscribe(
      [this](const payments::InAppPurchaserBase&, const payments::PurchaseWarningEventArgs& a) {
        OnPurchaseWarningOccurred(a);
      });
  links->pending = purchaser->PurchasePending().Subscribe(
      [this](const payments::InAppPurchaserBase&, const payments::PurchasePendingEventArgs& a) {
        OnPurchasePending(a);
      });
  links->restored = purchaser->PurchaseRestored().Subscribe(
      [this](const payments::InAppPurchaserBase&, const payments::PurchaseRestoredEventArgs& a) {
        OnPurchaseRestored(a);
      });
  links->approval = purchaser->PurchasePendingApprovalOccurred().Subscribe(
      [this](const payments::InAppPurchaserBase&, const payments::PurchasePendingApprovalEventArgs& a) {
        OnPurchasePendingApprovalOccurred(a);
      });
  purchaserLinks_ = std::move(links);
}

void StoreController::UnsubscribePurchaser() {
  if (purchaserLinks_ == nullptr) return;
  // Moved out first, so a second call, such as the destructor's after Clear, returns at the null
  // test. If the purchaser is already gone, there is nothing left to unsubscribe from.
  const std::unique_ptr<PurchaserLinks> links = std::move(purchaserLinks_);
  const auto purchaser = links->purchaser.lock();
  if (purchaser == nullptr) return;
  purchaser->PurchaseCompleted().Unsubscribe(links->completed);
  purchaser->PurchaseFailed().Unsubscribe(links->failed);
  purchaser->PurchaseCancelled().Unsubscribe(links->cancelled);
  purchaser->PurchaseWarningOccurred().Unsubscribe(links->warning);
  purchaser->PurchasePending().Unsubscribe(links->pending);
  purchaser->PurchaseRestored().Unsubscribe(links->restored);
  purchaser->PurchasePendingApprovalOccurred().Unsubscribe(links->approval);
}

void StoreController::OnPurchaseCompleted(const payments::PurchaseCompleteEventArgs& args) {
  // Each of the seven event handlers counts itself first. PurchaseItem compares this count to tell
  // a purchase that had an event from one that was refused silently.
  ++purchaseEvents_;
  const std::string& productId = ProductIdOf(args);
  std::shared_ptr<const payments::PurchasableItem> item;
  // A completed purchase may carry no request. The item is then null: progress ends at once, and
  // no pack is remembered for the chip animation.
  if (args.PurchaseRequestInfo().IsSet()) item = args.PurchaseRequestInfo().Value().PurchasableItem();
  if (item != nullptr) {
    // Kept for OnChipChangeForMyUserResponse, which needs the pack to animate the new chips and
    // clears it afterwards.
    lastPurchasableItem_ = item;
    if (endProgressTimer_ != nullptr) endProgressTimer_->Stop();
    const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
    // The overlay stays up after payment until the server reports the new chips. This timer is the
    // fallback that removes it should that report not come. A timer from an earlier purchase is
    // stopped first, so it cannot end this one's progress early.
    endProgressTimer_ = app::util::Timer::Create(EndPurchaseProgressUiTimeOut, [weak] {
      if (const auto self = weak.lock()) self->EndPurchaseProgress();
    });
    endProgressTimer_->Start();
    Log::Info("[StoreController]::CreatePurchaseSuccessDialog: ProductId: {0}", productId);
    if (auto* tracker = Tracker()) tracker->TriggerPurchaseCompleteEvent(*item);
  } else {
    EndPurchaseProgress();
    Log::Info("[StoreController]::CreateUnknownPurchaseSuccessDialog");
  }
  const auto purchaser = StoreServices::Instance().Purchaser();
  if (purchaser == nullptr) return;
  const std::string text = args.ToString();
  // Capturing this reference by value copies the event's arguments into the continuation, which
  // may run after the caller's object is gone. The store itself is not captured, so the
  // transaction's outcome is logged and tracked even if the store has been destroyed.
  const payments::PurchaseCompleteEventArgs& kept = args;
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)purchaser->FinishTransaction(args.TransactionId())
      .ContinueWith([item, kept, text, productId](const platform::Task<core::Result<>>& done) {
        // Two things have to hold: the task ran to its end, and the result inside it is a success.
        // The order matters, because the result is read only from a task that completed.
        const bool successful = done.IsCompletedSuccessfully() && done.Result().IsSuccessful();
        if (!done.IsCompletedSuccessfully()) done.MarkExceptionObserved();
        if (!successful) {
          Log::Error(
              "[StoreController]::OnPurchaseCompleted: Transaction is NOT successful! {0} | ProductId: {1}",
              text, productId);
          return;
        }
        Log::Info("[StoreController]::OnPurchaseCompleted: Transaction is successful. {0} | ProductId: {1}",
                  text, productId);
        if (auto* tracker = Tracker(); tracker != nullptr && item != nullptr) {
          tracker->TriggerTransactionSuccessfulEvent(*item, kept);
        }
      });
}

void StoreController::OnPurchaseFailed(const payments::PurchaseFailedEventArgs& args) {
  ++purchaseEvents_;
  // A failure and a cancellation open the same purchase-canceled view; they differ in the log
  // level and in the crash report, which a cancellation does not send.
  if (storeUiView_ != nullptr) storeUiView_->OpenPurchaseCanceled();
  EndPurchaseProgress();
  Log::Error("[StoreController]::OnPurchaseFailed: {0} | ProductId: {1}", args.ToString(), ProductIdOf(args));
  const bool tooOld = args.Error() == payments::PurchaseFailedErrorType::GooglePlayVersionTooOld;
  // An outdated Google Play gets a report name of its own, so those failures are grouped apart
  // from the rest.
  Notify(tooOld ? "Purchase Failed - Google Play Version Error" : "Purchase Failed Error",
         core::EnumName(args.Error()) + " | $" + args.ErrorMessage());
}

void StoreController::OnPurchaseCancelled(const payments::PurchaseCanceledEventArgs& args) {
  ++purchaseEvents_;
  if (storeUiView_ != nullptr) storeUiView_->OpenPurchaseCanceled();
  EndPurchaseProgress();
  Log::Info("[StoreController]::OnPurchaseCancelled: {0} |ProductId: {1}", args.ToString(),
            ProductIdOf(args));
}

void StoreController::OnPurchaseWarningOccurred(const payments::PurchaseWarningEventArgs& args) {
  ++purchaseEvents_;
  // Ends progress without opening the purchase-canceled view, unlike a failure or a cancellation.
  EndPurchaseProgress();
  Log::Info("[StoreController]::OnPurchaseWarningOccurred: {0} | ProductId: {1}", args.ToString(),
            ProductIdOf(args));
}

void StoreController::OnPurchaseRestored(const payments::PurchaseRestoredEventArgs& args) {
  ++purchaseEvents_;
  EndPurchaseProgress();
  Log::Info(args.Restored() ? "[StoreController]::CreateReclaimSuccessDialog"
                            : "[StoreController]::CreateReclaimFailureDialog");
}

void StoreController::OnPurchasePending(const payments::PurchasePendingEventArgs& args) {
  // A pending purchase is still under way, so this handler and the approval one leave the overlay
  // and the locks as they are. They still count the event: a task that finishes right after it is
  // then not mistaken for a refusal.
  ++purchaseEvents_;
  Log::Info("[StoreController]::OnPurchasePending: {0} | ProductId: {1}", args.ToString(), ProductIdOf(args));
}

void StoreController::OnPurchasePendingApprovalOccurred(
    const payments::PurchasePendingApprovalEventArgs& args) {
  ++purchaseEvents_;
  Log::Info("[StoreController]::OnPurchasePendingApprovalOccurred: {0} | ProductId: {1}", args.ToString(),
            ProductIdOf(args));
}

// ---- Rewarded ads ----

platform::Task<void> StoreController::ShowRewardedVideo(const FreeTabItemData& item) {
  // Remembered because the chip change that follows a reward does not say which offer earned it;
  // OnChipChangeForMyUserResponse starts its animation from this item.
  lastFreeTabItem_ = item;
  const DirectoryPage placement = PlacementOf(&item);
  TrackAdPlacement(placement, AdsActionType::Click);
  const auto& ads = game::model::GameServices::Instance().adManager;
  if (ads == nullptr) {
    Log::Error("[StoreController]::ShowRewardedVideo: there is no ad manager");
    // A missing manager is handled like an ad that was not loaded, so the player sees the same
    // popup and the press does not go unanswered.
    OnRewardedAdResult(item, placement, RewardedAdResult::NotLoaded);
    return platform::Task<void>::CompletedTask();
  }
  const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
  platform::Task<RewardedAdResult> shown;
  try {
    shown = ads->ShowRewardedAd(placement);
  } catch (const std::exception& e) {
    Log::Error("[StoreController]::ShowRewardedVideo: {0}", e.what());
    return platform::Task<void>::CompletedTask();
  }
  // Copied because `item` belongs to the offer that was pressed, and the view may have replaced
  // that offer by the time the video ends.
  const FreeTabItemData pressed = item;
  return shown.ContinueWith([weak, pressed, placement](const platform::Task<RewardedAdResult>& done) {
    if (!done.IsCompletedSuccessfully()) {
      done.MarkExceptionObserved();
      Log::Error("[StoreController]::ShowRewardedVideo: the ad ended in a failure");
      return;
    }
    if (const auto self = weak.lock()) self->OnRewardedAdResult(pressed, placement, done.Result());
  });
}

void StoreController::OnRewardedAdResult(const FreeTabItemData& item, DirectoryPage placement,
                                         RewardedAdResult result) {
  // AdStart is tracked for the two results in which a video was running, Cancelled and Rewarded.
  // The others send no such event, so the click made in ShowRewardedVideo stands alone. Collect
  // runs for Rewarded alone: closing the video early earns nothing.
  switch (result) {
    case RewardedAdResult::NotLoaded:
    case RewardedAdResult::Failed:
      OpenAdsPopup("popup_ads_FailedToShowEvent_title", "popup_ads_FailedToShowEvent_body");
      break;
    case RewardedAdResult::Cancelled:
      TrackAdPlacement(placement, AdsActionType::AdStart);
      OpenAdsPopup("popup_ads_RewardedCancelled_title", "popup_ads_RewardedCancelled_body");
      break;
    case RewardedAdResult::Rewarded:
      Collect(item);
      TrackAdPlacement(placement, AdsActionType::AdStart);
      break;
    // The player sees the same text as for a failed ad, while the crash report keeps this cause
    // apart.
    case RewardedAdResult::IdfaAuthorizationError:
      OpenAdsPopup("popup_ads_FailedToShowEvent_title", "popup_ads_FailedToShowEvent_body");
      Notify("IDFA Authorization Error", "StoreController-ShowRewardedVideo");
      break;
  }
  Log::Info("[StoreController]::ShowRewardedVideo: AdResult => {0}", ToString(result));
}

void StoreController::OpenAdsPopup(const std::string& titleKey, const std::string& messageKey) {
  auto* factory =
      app::controllers::ControllerFactory::Required("StoreController", "CreateAdsPopupController");
  if (factory == nullptr) return;
  const auto popup = factory->CreateAdsPopupController();
  if (popup == nullptr) return;
  popup->SetTitle(Localized(titleKey));
  popup->SetMessage(Localized(messageKey));
  // The popup owns this callback, so a shared pointer inside it would make the popup keep itself
  // alive.
  const std::weak_ptr<app::controllers::BasicPopupController> weak = popup;
  popup->SetOnClosed([weak] {
    if (const auto shown = weak.lock()) shown->Close();
  });
  popup->Open();
}

void StoreController::Collect(const FreeTabItemData& item) {
  auto request = std::make_shared<net::rest::AdsCollectWebRequest>();
  // The request names just the kind of ad. The reward and the next countdown come back in the
  // answer, which OnCollectContinuation turns into the offer's new state.
  request->SetType(item.AdInfo.Type());
  const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
  const auto onAnswer = [weak](const std::shared_ptr<net::rest::AdsCollectWebResponse>& response) {
    if (const auto self = weak.lock()) self->OnCollectContinuation(response);
  };
  auto& web = net::rest::WebService::Instance();
  if (web.Service() == nullptr) {
    Log::Error("[StoreController]::Collect: there is no web service for \"ad/collect\"");
    // Without a web service the continuation still runs, with null, and logs that the collection
    // did not succeed.
    return onAnswer(nullptr);
  }
  web.SendRequest<net::rest::AdsCollectWebResponse>(std::move(request), onAnswer);
}

void StoreController::OnCollectContinuation(
    const std::shared_ptr<net::rest::AdsCollectWebResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Log::Warn("[StoreController]::OnCollectContinuation: AdsCollectWebResponse not success!");
    return;
  }
  if (!response->ad) {
    Log::Warn("[StoreController]::OnCollectContinuation: Ad is null!");
    return;
  }
  // Checked before the offer is rebuilt, so an answer without a type cannot replace a good offer
  // on the screen.
  if (!response->ad->type || response->ad->type->empty()) {
    Log::Warn("[StoreController]::OnCollectContinuation: AdType is null or empty!");
    return;
  }
  const auto offer = MakeFreeTabItem(*response->ad);
  const std::int32_t countdown = response->ad->countdown;
  auto& reminders = *watchToEarnNotificationIdentifier_;
  // Each kind of offer has its own reminder, timed by the countdown the server just sent. A type
  // that is present but not recognised schedules none, yet the offer is still redrawn below.
  // Reminders are scheduled even when the view is gone.
  switch (offer->AdInfo.Type()) {
    case AdType::Bonus: reminders.ScheduleNotificationIfNeededForBooster(countdown); break;
    case AdType::Ticket: reminders.ScheduleNotificationIfNeededForTickets(countdown); break;
    case AdType::Chips: reminders.ScheduleNotificationIfNeededForChips(countdown); break;
    case AdType::Unknown: break;
  }
  if (storeUiView_ != nullptr) storeUiView_->UpdateReward(offer);
}

// ---- Purchase-canceled popup ----

void StoreController::SetPurchaseCanceledPopUp(const std::string& message) {
  // Shows the offer to complete a purchase after all, and reports what the player does with it:
  // See once the popup has opened, Click when the button is chosen, Close when it has been
  // dismissed.
  auto* factory =
      app::controllers::ControllerFactory::Required("StoreController", "CreateBasicPopupController");
  if (factory == nullptr) return;
  const auto popup = factory->CreateBasicPopupController();
  if (popup == nullptr) return;
  popup->SetMessage(Localized(message));
  popup->SetTitle(Localized("purchase_canceled_popup_title"));
  popup->SetButtonText(Localized("Complete_Purchase_green_button_text"));
  popup->SetWarningColor();
  const std::weak_ptr<StoreController> weak = core::WeakSelf(*this);
  const std::weak_ptr<app::controllers::BasicPopupController> weakPopup = popup;
  popup->SetOnClosed([weak, weakPopup] {
    const auto shown = weakPopup.lock();
    if (shown == nullptr) return;
    // Close is tracked from the completion callback, so the event is sent after the popup has
    // gone. The store is held weakly throughout, since it may be destroyed while the popup is up.
    shown->Close([weak] {
      if (const auto self = weak.lock())
        self->TrackRetargeting(app::tracking::PurchaseRetargetActionType::Close);
    });
  });
  popup->SetOnActionSelected([weak, weakPopup] {
    // The click is tracked before closing, and this path calls Close without the tracking callback
    // used above.
    if (const auto self = weak.lock())
      self->TrackRetargeting(app::tracking::PurchaseRetargetActionType::Click);
    if (const auto shown = weakPopup.lock()) shown->Close();
  });
  popup->Open([weak] {
    if (const auto self = weak.lock()) self->TrackRetargeting(app::tracking::PurchaseRetargetActionType::See);
  });
}

void StoreController::TrackRetargeting(app::tracking::PurchaseRetargetActionType action) {
  if (auto* tracker = Tracker()) {
    // Names the place the store was opened from, not the popup. The pack is the last one
    // attempted, and null once a purchase's chips have arrived or if none was tried.
    tracker->TriggerPurchaseRetargetingEvent(action, directoryPageForOpen_, placementDetailedForOpen_,
                                             possiblePurchasableItem_.get());
  }
}

// ---- Wallet updates from the game server ----

void StoreController::RegisterResponses() {
  // The flag keeps the four handlers from being registered twice. UnregisterResponses must list
  // the same four, as the service is given a bare `this`.
  if (registered_) return;
  registered_ = true;
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &StoreController::OnFetchUserProfileResponse);
  service.RegisterForResponse(this, &StoreController::OnChipChangeForMyUserResponse);
  service.RegisterForResponse(this, &StoreController::OnEarnedExperienceDuringBonusResponse);
  service.RegisterForResponse(this, &StoreController::OnTicketsUpdate);
}

void StoreController::UnregisterResponses() {
  if (!registered_) return;
  registered_ = false;
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &StoreController::OnFetchUserProfileResponse);
  service.UnregisterForResponse(this, &StoreController::OnChipChangeForMyUserResponse);
  service.UnregisterForResponse(this, &StoreController::OnEarnedExperienceDuringBonusResponse);
  service.UnregisterForResponse(this, &StoreController::OnTicketsUpdate);
}

void StoreController::OnFetchUserProfileResponse(
    const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response) {
  if (storeUiView_ == nullptr || response == nullptr) return;
  if (!response->Success()) {
    Log::Error("[StoreController]::OnFetchUserProfileResponse is not success!");
    return;
  }
  const auto& profile = response->UserProfile;
  if (profile == nullptr || profile->User == nullptr) return;
  // Profiles of other players can be answered too. Without this test, one of them would overwrite
  // the wallet shown in the store.
  if (profile->User->Uid != game::model::GameServices::Instance().MyUserId()) return;
  storeUiView_->SetUserChips(profile->User->ChipsForWallet);
  storeUiView_->SetUserTickets(profile->User->Tickets);
}

void StoreController::OnChipChangeForMyUserResponse(
    const std::shared_ptr<net::protocol::ChipChangeForMyUserResponse>& response) {
  if (storeUiView_ == nullptr || response == nullptr) return;
  if (!response->Success()) {
    Log::Error("[StoreController]::OnChipChangeForMyUserResponse is not success!");
    return;
  }
  // The server's message does not say where the chips came from, so the open tab decides: on the
  // free tab they are taken as an ad's reward, on any other as a purchase. The free branch leaves
  // a purchase's progress and remembered pack untouched.
  const NavigationType tab = storeUiView_->CurrentNavigation();
  if (tab == NavigationType::Free) {
    if (lastFreeTabItem_) storeUiView_->PlayChipAnimation(*lastFreeTabItem_, response->Chips);
    Log::Info("[StoreController]::OnChipChangeForMyUserResponse::[{0}]: New chips amount: {1}", ToString(tab),
              response->Chips);
    return;
  }
  // Called before the pack is checked, so the overlay comes down even when no completed purchase
  // is remembered.
  EndPurchaseProgress();
  if (lastPurchasableItem_ == nullptr) {
    Log::Error("[StoreController]::OnChipChangeForMyUserResponse: LastPurchasableItem is null!");
    return;
  }
  storeUiView_->PlayChipAnimation(lastPurchasableItem_->ProductId.value_or(""), response->Chips);
  // Each completed purchase animates once. If pack A completes, the first chip change animates A
  // and clears it; a second change on the same tab finds null, logs an error and leaves the view
  // alone.
  lastPurchasableItem_ = nullptr;
  possiblePurchasableItem_ = nullptr;
  Log::Info("[StoreController]::OnChipChangeForMyUserResponse: New chips amount: {0}", response->Chips);
}

void StoreController::OnTicketsUpdate(const std::shared_ptr<net::protocol::UpdateTicketsResponse>& response) {
  if (storeUiView_ == nullptr || response == nullptr) return;
  if (!response->Success()) {
    Log::Error("[StoreController]::OnTicketsUpdate is not success!");
    return;
  }
  // Used for ticket changes while the store is up; the first amount comes from the profile and is
  // set without animation.
  storeUiView_->MoveTicketAnimation(response->Tickets);
}

void StoreController::OnEarnedExperienceDuringBonusResponse(
    const std::shared_ptr<net::protocol::EarnedExperienceDuringBonusResponse>& response) {
  if (storeUiView_ == nullptr || response == nullptr) return;
  if (!response->Success()) {
    Log::Error("[StoreController]::OnEarnedExperience response is not fetched !");
    return;
  }
  storeUiView_->SetEarnedExperience(response->earnedExperience);
}

}  // namespace kavrik::meta
