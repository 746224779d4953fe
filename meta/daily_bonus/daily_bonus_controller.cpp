/*
 * Drives one popup from a pending status to a finished claim. A status waits in dailyBonusInfo_
 * until the queue opens the popup, which turns it into the calendar in dailyBonusDatabase_ and
 * drops the status. A tap leads, directly or by way of a rewarded ad, to OnSendCollectRequest; the
 * answer replaces the calendar, and the view's claim animation calls back to close the popup and
 * start the lobby's flights. The continuations of the ad, the request and the animations hold the
 * controller weakly, so a late one does nothing once it is gone.
 */
#include "meta/daily_bonus/daily_bonus_controller.h"

#include <string>
#include <utility>

#include "app/ads/ad_manager.h"
#include "app/audio/audio_manager.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/reporting/error_notify_group.h"
#include "core/logging/log.h"
#include "core/util/enum_names.h"
#include "core/util/weak_self.h"
#include "game/model/game_services.h"
#include "login/controllers/loading_controllers.h"
#include "meta/lobby/lobby_controller.h"
#include "net/rest/rest_requests.h"
#include "net/rest/web_service.h"
#include "services/notifications/local_notification_centers.h"

namespace kavrik::meta {

namespace {

using app::ads::RewardedAdResult;
using app::controllers::Action;
using app::controllers::ControllerServices;
using app::tracking::AdsActionType;
using app::tracking::AdsType;
using app::tracking::DirectoryPage;
using game::model::Currency;
using game::model::DailyBonusDatabase;
using Log = core::Log<DailyBonusController>;

// One text for the log line and the crash notice of the same failure.
constexpr const char* kDatabaseNotClaimed = "DailyBonusDatabase is null so not claimed!";

// Runs the callback before returning, so callers may capture locals by reference; without a
// tracker the callback is skipped.
template <typename Fn>
void WithTracker(Fn&& track) {
  if (const auto& tracker = ControllerServices::Instance().eventTracker) track(*tracker);
}

void TrackAdPlacement(AdsActionType action) {
  WithTracker([action](auto& tracker) {
    tracker.TriggerAdsPlacementPerformanceEvent(AdsType::Rewarded, DirectoryPage::DailyBonus, action);
  });
}

void NotifyCrash(std::string_view name, const std::string& message) {
  if (const auto& notifier = ControllerServices::Instance().crashNotifier)
    notifier->Notify(std::string(name), message);
}

void PlaySfx(app::audio::SoundType sound) {
  if (auto* audio = app::audio::AudioManager::ExistingInstance()) audio->PlaySfx(sound, false);
}

// Without a localizer the popup shows the term itself, such as
// "popup_ads_FailedToShowEvent_title".
std::string Localized(const std::string& term) {
  if (const auto& localizer = ControllerServices::Instance().localizer) return localizer->Localized(term);
  return term;
}

// The time-out event belongs to LoadingController, not to the overlay's general type. Null for no
// overlay or one of another kind; a claim then runs without a time-out watch.
login::LoadingController* Loading() {
  return dynamic_cast<login::LoadingController*>(ControllerServices::Instance().loadingOverlay.get());
}

game::model::UserData CurrentUserData() {
  const auto* store =
      dynamic_cast<const game::model::IUserDataStore*>(game::model::GameServices::Instance().userData.get());
  return store != nullptr ? store->UserData().ShallowCopy() : game::model::UserData{};
}

// Keeps a missing part's -1 out of a sum: 500 and a missing ad part must give 500, not 499.
std::int64_t Counted(std::int64_t amount) { return amount < 0 ? 0 : amount; }

const char* ResultName(RewardedAdResult result) {
  switch (result) {
    case RewardedAdResult::NotLoaded: return "NotLoaded";
    case RewardedAdResult::Failed: return "Failed";
    case RewardedAdResult::Cancelled: return "Cancelled";
    case RewardedAdResult::Rewarded: return "Rewarded";
    case RewardedAdResult::IdfaAuthorizationError: return "IdfaAuthorizationError";
  }
  // Reached only by a value that is none of the enumerators.
  return "Unknown";
}

}  // namespace

std::int64_t ClaimedAmount(const DailyBonusDatabase& database, ClaimType claimType, Currency currency) {
  switch (claimType) {
    case ClaimType::NoAdsClickClaim:
    case ClaimType::WithAdsClickClaim: return database.GetCurrentBonusAmount(currency);
    case ClaimType::WithAdsClickWatch: {
      const std::int64_t reward = database.GetCurrentBonusAmount(currency);
      const std::int64_t forAds = database.GetCurrentBonusAmountForAds(currency);
      // Only two missing parts make the sum missing. A reward of 1000 with no ad amount gives 1000
      // + 0 = 1000, while -1 and -1 give -1 rather than 0.
      if (reward < 0 && forAds < 0) return -1;
      return Counted(reward) + Counted(forAds);
    }
  }
  return -1;
}

DailyBonusController::DailyBonusController(app::controllers::IControllerListener* listener)
    : QueueableController(listener),
      notificationCenter_(std::make_unique<services::notifications::DailyBonusNotificationCenter>()) {}

// The overlay's event would otherwise keep a handler for a controller that no longer exists.
DailyBonusController::~DailyBonusController() { StopWatchingLoading(); }

// The lobby is held by the sign-in's interface, but the flights need the concrete class. Null when
// the lobby is gone or is another implementation, so callers must test it.
std::shared_ptr<LobbyController> DailyBonusController::Lobby() const {
  return std::dynamic_pointer_cast<LobbyController>(lobbyController_.lock());
}

bool DailyBonusController::IsRewardedAdReady() {
  const auto& ads = game::model::GameServices::Instance().adManager;
  return ads != nullptr && ads->IsRewardedAdReady();
}

// ---- Status and queue ----

void DailyBonusController::SetDailyBonusInfo(const std::shared_ptr<const net::rest::DailyBonusInfo>& info) {
  // A null status leaves an earlier pending one, and the controller's place in the queue, as they
  // were.
  if (info == nullptr) {
    Log::Error("[DailyBonusController]::SetDailyBonusInfo: DailyBonusInfo is null!");
    return;
  }
  // Stored before Enqueue, because CanOpen and OpenInQueue decide by this field.
  dailyBonusInfo_ = info;
  // The queue keeps a controller once, so a second status before it runs only replaces this one.
  app::controllers::UiQueueManager::Instance().Enqueue(*this);
  Log::Debug("[DailyBonusController]:SetDailyBonusInfo: {0}", info->ToString());
}

// False again once the popup has opened, since opening uses up the pending status; another opening
// needs a new one.
bool DailyBonusController::CanOpen() const {
  return dailyBonusInfo_ != nullptr &&
         dailyBonusInfo_->Status() == net::rest::DailyBonusInfoStatus::Available;
}

// The queue calls this only for a popup it is about to show; one that stays shut must say so, or
// the queue would wait for its close and never open the popups behind it.
void DailyBonusController::PassOverInQueue() {
  app::controllers::UiQueueManager::Instance().OnControllerFailedToOpen(*this);
}

void DailyBonusController::OpenInQueue() {
  if (dailyBonusInfo_ == nullptr) {
    Log::Warn("[DailyBonusController]::Open: DailyBonusInfo is null so not opened!");
    return PassOverInQueue();
  }
  if (dailyBonusInfo_->Status() != net::rest::DailyBonusInfoStatus::Available) {
    Log::Info("[DailyBonusController]::Open: Status={0} so not opened.",
              core::EnumName(dailyBonusInfo_->Status()));
    return PassOverInQueue();
  }
  // Built into a local first, so a failed build leaves the previous calendar and the pending
  // status untouched.
  auto database = DailyBonusDatabase::Builder(dailyBonusInfo_).Build();
  if (database == nullptr) {
    Log::Warn("[DailyBonusController]::Open: DailyBonusDatabase is null so not opened!");
    return PassOverInQueue();
  }
  dailyBonusDatabase_ = std::move(database);
  dailyBonusInfo_ = nullptr;
  Log::Info("[DailyBonusController]::Open: {0}", dailyBonusDatabase_->ToString());
  // The base opens the popup only after the calendar is set, because LoadView hands
  // dailyBonusDatabase_ to the view.
  QueueableController::OpenInQueue();
  WithTracker([](auto& tracker) {
    tracker.TriggerViewEvent(DirectoryPage::DailyBonus, DirectoryPage::Lobby, false);
  });
}

// ---- View ----

void DailyBonusController::LoadView() {
  RequestView<IDailyBonusUiView>(app::views::UiViewOperation::CreateDailyBonusUiView,
                                 [this](IDailyBonusUiView& view) {
                                   // A borrowed pointer, valid until OnViewUnloaded clears it; the
                                   // steps that run later test it for null for that reason.
                                   dailyBonusUiView_ = &view;
                                   view.SetDatabaseAndRender(dailyBonusDatabase_);
                                 });
}

void DailyBonusController::OnViewLoaded() {
  if (dailyBonusUiView_ != nullptr) dailyBonusUiView_->PlayDailyBonusStartAnimation();
  if (dailyBonusDatabase_ != nullptr) {
    WithTracker([this](auto& tracker) {
      tracker.TriggerDailyBonusViewEvent(*dailyBonusDatabase_, DirectoryPage::Lobby);
    });
  }
}

// The event is raised last, so its subscribers run after the base has done its own closing work.
void DailyBonusController::OnClosed() {
  QueueableController::OnClosed();
  onClosedEvent_.Raise();
}

void DailyBonusController::Clear() {
  // The calendar is cleared in place and stays held, so tests for a null calendar still pass
  // afterwards.
  if (dailyBonusDatabase_ != nullptr) dailyBonusDatabase_->ClearAll();
  QueueableController::Clear();
}

// ---- Taps ----

void DailyBonusController::OnPressedTapToCollect() {
  // This tap claims nothing; it only chooses which offer the popup shows. The ad placement counts
  // as seen only when the watch offer appears.
  if (dailyBonusUiView_ == nullptr) return;
  if (IsRewardedAdReady()) {
    dailyBonusUiView_->PlayDailyBonusPopupWithAdsAnimation();
    if (dailyBonusDatabase_ != nullptr) {
      WithTracker([this](auto& tracker) {
        tracker.TriggerDailyBonusAdsOfferViewEvent(*dailyBonusDatabase_, DirectoryPage::Lobby);
      });
    }
    TrackAdPlacement(AdsActionType::See);
    return;
  }
  dailyBonusUiView_->PlayDailyBonusPopupNoAdsAnimation();
}

void DailyBonusController::OnPressedClaimButton() {
  // Readiness is read again here, so the claim type follows the ad's state at this tap, not the
  // offer shown earlier.
  OnSendCollectRequest(IsRewardedAdReady() ? ClaimType::WithAdsClickClaim : ClaimType::NoAdsClickClaim);
}

void DailyBonusController::OnPressedWatchButton() {
  // Tracked before the ad manager is looked up, so a tap counts even when no ad can be shown.
  TrackAdPlacement(AdsActionType::Click);
  const auto& ads = game::model::GameServices::Instance().adManager;
  // Handled like an ad that was not loaded: the player gets the popup and, after it, the plain
  // claim.
  if (ads == nullptr) return OnWatchResult(RewardedAdResult::NotLoaded);
  std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)ads->ShowRewardedAd(DirectoryPage::DailyBonus)
      .ContinueWith([weak](const platform::Task<RewardedAdResult>& task) {
        const auto self = weak.lock();
        if (self == nullptr) return;
        // Result() is read only from a task that succeeded. A faulted or cancelled one is marked
        // as observed and goes on as Failed, so the player can still claim.
        if (!task.IsCompletedSuccessfully()) {
          task.MarkExceptionObserved();
          return self->OnWatchResult(RewardedAdResult::Failed);
        }
        self->OnWatchResult(task.Result());
      });
}

// Every outcome leads on to a claim. A rewarded ad claims at once with the ad reward; the others
// explain themselves in a popup whose closing sends the plain claim, so only the ad's part is
// lost.
void DailyBonusController::OnWatchResult(RewardedAdResult result) {
  std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
  auto plainClaim = [weak] {
    if (const auto self = weak.lock()) self->OnSendCollectRequest(ClaimType::WithAdsClickClaim);
  };
  switch (result) {
    case RewardedAdResult::Rewarded:
      OnSendCollectRequest(ClaimType::WithAdsClickWatch);
      TrackAdPlacement(AdsActionType::AdStart);
      break;
    case RewardedAdResult::Cancelled:
      TrackAdPlacement(AdsActionType::AdStart);
      ShowAdPopup(kRewardedCancelledTitle, kRewardedCancelledBody, std::move(plainClaim));
      break;
    case RewardedAdResult::IdfaAuthorizationError:
      ShowAdPopup(kFailedToShowTitle, kFailedToShowBody, std::move(plainClaim));
      NotifyCrash("IDFA Authorization Error", "DailyBonusController-OnPressedWatchButton");
      break;
    case RewardedAdResult::NotLoaded:
    case RewardedAdResult::Failed:
    // Values outside the enumeration take this path too, so an unknown result does not leave the
    // player without a claim.
    default: ShowAdPopup(kFailedToShowTitle, kFailedToShowBody, std::move(plainClaim)); break;
  }
  Log::Info("[DailyBonusController]::OnPressedWatchButton: AdResult => {0}", ResultName(result));
}

void DailyBonusController::ShowAdPopup(const char* titleTerm, const char* bodyTerm, Action onClosed) {
  auto* factory = app::controllers::ControllerFactory::Required("DailyBonusController", "ShowAdPopup");
  // Without a popup to wait for, the next step runs at once; otherwise the claim that hangs on it
  // would be lost.
  if (factory == nullptr) {
    if (onClosed) onClosed();
    return;
  }
  std::shared_ptr<app::controllers::BasicPopupController> popup = factory->CreateAdsPopupController();
  popup->SetTitle(Localized(titleTerm));
  popup->SetMessage(Localized(bodyTerm));
  // Kept until it has closed: the popup is this controller's step, whoever else lists it.
  adsPopup_ = popup;
  // The popup stores the callback below, so a strong pointer to it in there would keep the popup
  // alive through itself.
  std::weak_ptr<app::controllers::BasicPopupController> weakPopup = popup;
  std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
  popup->SetOnClosed([weakPopup, weak, onClosed = std::move(onClosed)] {
    const auto shown = weakPopup.lock();
    if (shown == nullptr) return;
    // The next step waits for Close to complete, so the claim's loading overlay does not start
    // while this popup is still closing. It runs even if the controller is gone, which is why
    // plainClaim makes its own check.
    shown->Close([weak, onClosed] {
      if (const auto self = weak.lock()) self->adsPopup_ = nullptr;
      if (onClosed) onClosed();
    });
  });
  popup->Open();
}

// ---- Claim ----

void DailyBonusController::OnSendCollectRequest(ClaimType claimType) {
  if (auto* overlay = ControllerServices::Instance().loadingOverlay.get()) {
    overlay->Show(kLoadingTimeoutSeconds);
    // Records that one Show is owed a Hide; OnCollectResponse hides the overlay only while this is
    // set.
    loadingShown_ = true;
  }
  // Drops a previous claim's subscription before its token is overwritten, so two handlers never
  // watch at once.
  StopWatchingLoading();
  if (auto* loading = Loading()) {
    std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
    loadingTimeoutToken_ = loading->OnLoadingTimeout().Subscribe([weak] {
      if (const auto self = weak.lock()) self->OnLoadingTimeout();
    });
  }
  // The user data is read before the request goes out, so the collect event can report the state
  // from before the reward.
  auto claim = std::make_shared<Claim>(Claim{claimType, CurrentUserData()});
  auto request = std::make_shared<net::rest::DailyBonusCollectWebRequest>();
  // Only a watched ad asks for the ad reward; both plain claims send false.
  request->SetClaimWithAdReward(claimType == ClaimType::WithAdsClickWatch);
  std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
  net::rest::WebService::Instance().SendRequest<net::rest::DailyBonusCollectWebResponse>(
      request, [weak, claim](const std::shared_ptr<net::rest::DailyBonusCollectWebResponse>& response) {
        if (const auto self = weak.lock()) self->OnCollectResponse(claim, response);
      });
}

void DailyBonusController::StopWatchingLoading() {
  // The token is dropped even when the overlay is gone, so a repeated call does nothing.
  if (!loadingTimeoutToken_) return;
  if (auto* loading = Loading()) loading->OnLoadingTimeout().Unsubscribe(*loadingTimeoutToken_);
  loadingTimeoutToken_.reset();
}

// The overlay has dropped its count itself: the late answer must not hide someone else's.
void DailyBonusController::OnLoadingTimeout() {
  loadingShown_ = false;
  StopWatchingLoading();
  // Closing does not cancel the request: a late answer still goes through OnCollectResponse.
  Close();
}

void DailyBonusController::FailCollect(const std::string& message) {
  Close();
  NotifyCrash(app::reporting::ErrorNotifyGroup::DailyBonusCollectError, message);
}

void DailyBonusController::OnCollectResponse(
    const std::shared_ptr<Claim>& claim,
    const std::shared_ptr<net::rest::DailyBonusCollectWebResponse>& response) {
  if (auto* overlay = ControllerServices::Instance().loadingOverlay.get();
      overlay != nullptr && loadingShown_) {
    overlay->Hide();
  }
  // Both the flag and the subscription are cleared before the answer is judged, so no time-out can
  // close the popup during the claim animation.
  loadingShown_ = false;
  StopWatchingLoading();
  if (response == nullptr || !response->Success()) {
    Log::Error("[DailyBonusController]::OnPressedClaimButton: Collect response not success.");
    const bool hasError = response != nullptr && response->Error().has_value();
    // The message stays empty when there was no answer, or one without an error.
    return FailCollect(hasError ? response->Error()->ToString() : std::string());
  }
  Log::Info("[DailyBonusController]::OnPressedClaimButton: Collect response success.");
  std::shared_ptr<const net::rest::DailyBonusInfo> info;
  if (response->daily_bonus_info)
    info = std::make_shared<const net::rest::DailyBonusInfo>(*response->daily_bonus_info);
  SetDailyBonusInfo(info);
  dailyBonusDatabase_ = DailyBonusDatabase::Builder(info).Build();
  // SetDailyBonusInfo has just made this answer pending and queued the controller. Clearing it
  // makes CanOpen false, so the answer to a claim does not open the popup again.
  dailyBonusInfo_ = nullptr;
  if (dailyBonusDatabase_ == nullptr) {
    Log::Error("[DailyBonusController]::OnSendCollectRequest: {0}", kDatabaseNotClaimed);
    return FailCollect(kDatabaseNotClaimed);
  }
  const ClaimType claimType = claim->claimType;
  std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
  // Passed to whichever animation plays. Without a view none does, so this is not called, though
  // the reminder and the tracking below still happen.
  auto completed = [weak, claimType] {
    if (const auto self = weak.lock()) self->OnCompletedClaimAnimation(claimType);
  };
  // Set before the animation starts, so the view has the amount when it plays.
  if (dailyBonusUiView_ != nullptr) dailyBonusUiView_->SetClaimedAmount(claimType, Currency::Chip);
  switch (claimType) {
    case ClaimType::WithAdsClickWatch:
      // A watched claim reports two collect events: the plain claim here, and its own type at the
      // end.
      WithTracker([&](auto& tracker) {
        tracker.TriggerDailyBonusCollectEvent(*dailyBonusDatabase_, claim->before,
                                              ClaimType::WithAdsClickClaim, DirectoryPage::Lobby);
      });
      if (dailyBonusUiView_ != nullptr)
        dailyBonusUiView_->PlayDailyBonusWithAdsClickWatchAnimation(completed);
      break;
    case ClaimType::WithAdsClickClaim:
      if (dailyBonusUiView_ != nullptr)
        dailyBonusUiView_->PlayDailyBonusWithAdsClickClaimAnimation(completed);
      break;
    case ClaimType::NoAdsClickClaim:
      if (dailyBonusUiView_ != nullptr) dailyBonusUiView_->PlayDailyBonusNoAdsClickClaimAnimation(completed);
      break;
  }
  // The countdown comes from this answer, so the reminder follows the new status, not the one the
  // popup opened with.
  notificationCenter_->ScheduleNotificationIfNeeded(info->countdown);
  WithTracker([&](auto& tracker) {
    tracker.TriggerDailyBonusCollectEvent(*dailyBonusDatabase_, claim->before, claimType,
                                          DirectoryPage::Lobby);
  });
}

// ---- After the claim ----

void DailyBonusController::OnCompletedClaimAnimation(ClaimType claimType) {
  if (dailyBonusDatabase_ == nullptr) return Close();
  // Read from the calendar the answer brought. With a reward of 1000 and an ad amount of 500, a
  // watched claim flies 1500 and a plain one 1000.
  const std::int64_t chips = ClaimedAmount(*dailyBonusDatabase_, claimType, Currency::Chip);
  const auto current = dailyBonusDatabase_->GetCurrentBonus();
  if (current == nullptr) return Close();
  // The entry's own currency tells whether the day gives tickets; any other value means chips
  // only.
  if (current->Rewards().Get(Currency::Ticket).Currency == Currency::Ticket)
    return OnCompletedClaimWithChipAndTicket(chips);
  OnCompletedClaimWithChip(chips);
}

// An amount the calendar lacks is never flown; the coins' sound goes with the flight.
void DailyBonusController::FlyChips(std::int64_t chips, Action onCompleted) const {
  const auto lobby = Lobby();
  // The completion still runs when nothing flies, because on ticket days the rest of the sequence
  // hangs on it.
  if (chips <= 0 || lobby == nullptr) {
    if (onCompleted) onCompleted();
    return;
  }
  lobby->PlayProfileNewChipAnimation(chips, std::move(onCompleted));
  PlaySfx(app::audio::SoundType::DailyBonusPopupCoinsExplode);
}

void DailyBonusController::OnCompletedClaimWithChip(std::int64_t chips) {
  std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
  // On chip days the popup closes first and the chips fly from the completion.
  Close([weak, chips] {
    if (const auto self = weak.lock()) self->FlyChips(chips, {});
  });
}

// On ticket days the order is reversed: the chips fly while the popup is open, then the view plays
// the ticket, the popup closes, and the tickets fly to the reward center. With no view at the
// start, only the chip path runs.
void DailyBonusController::OnCompletedClaimWithChipAndTicket(std::int64_t chips) {
  if (dailyBonusUiView_ == nullptr) return OnCompletedClaimWithChip(chips);
  std::weak_ptr<DailyBonusController> weak = core::WeakSelf(*this);
  FlyChips(chips, [weak] {
    const auto self = weak.lock();
    if (self == nullptr) return;
    auto closeAndFlyTickets = [weak] {
      const auto self = weak.lock();
      if (self == nullptr) return;
      self->Close([weak] {
        const auto closed = weak.lock();
        if (closed == nullptr) return;
        if (const auto lobby = closed->Lobby()) lobby->PlayTicketAnimationToRewardCenter({});
      });
    };
    // The popup may have gone during the lobby's flight: then the tickets fly at once.
    if (self->dailyBonusUiView_ == nullptr) return closeAndFlyTickets();
    self->dailyBonusUiView_->PlayDailyBonusClaimItemAnimation(Currency::Ticket, closeAndFlyTickets);
  });
}

}  // namespace kavrik::meta
