// The daily bonus: a seven-day calendar whose current day's reward (chips, on some days chips and
// tickets) the player collects once, optionally enlarged by watching a rewarded ad.
//
// DailyBonusController (popup queue priority 1000): the sign-in hands it the web login's status
// (SetDailyBonusInfo), which queues it; the queue opens it only while that pending status reads
// Available. Opening builds the calendar (DailyBonusDatabase) from the pending status and shows
// the popup; tap to collect offers the claim (with the watch button while a rewarded ad is
// ready); the claim posts "daily_bonus/collect" behind the loading overlay and, on success, plays
// the claim, reschedules the reminder (900001) and hands the chips (and on ticket days the
// tickets) to the lobby for its flights. A failed or missing answer closes the popup and reports
// "DailyBonus Collect Error"; the overlay's time-out closes it too. A queued opening that cannot
// open (no status, not Available, no calendar) tells the queue, which opens the next popup.
//
// Amounts the calendar lacks are -1: shown as "-", counted 0 in a sum, and never flown.
//
// IDailyBonusUiView: the popup as the controller drives it (meta/views/daily_bonus_ui_view.h).
//
// Services: the web service, ControllerServices (overlay, localizer, tracker, crash notices), the
// game services' ad manager and user data, the audio manager, the controller factory (the ad
// popups), the provider's local notification service. One instance for the run. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/controllers/queueable_controller.h"
#include "app/tracking/tracking_enums.h"
#include "app/views/i_ui_view.h"
#include "game/model/daily_bonus_database.h"
#include "game/model/user_data.h"
#include "login/controllers/lobby_contracts.h"
#include "meta/lobby/lobby_seams.h"
#include "net/rest/rest_models.h"

namespace kavrik::services::notifications {
class DailyBonusNotificationCenter;
}

namespace kavrik::app::ads {
enum class RewardedAdResult : std::int32_t;
}

namespace kavrik::meta {

class LobbyController;

using ClaimType = app::tracking::ClaimType;

// The amount a claim of `claimType` gives in `currency`: the day's reward, plus the ad reward for
// a watched ad. A part the calendar lacks counts 0; -1 when every part is missing (or the claim
// type is none of the three), so nothing is shown or flown for it.
std::int64_t ClaimedAmount(const game::model::DailyBonusDatabase& database, ClaimType claimType,
                           game::model::Currency currency);

class IDailyBonusController : public virtual app::controllers::IController,
                              public login::IDailyBonusController,
                              public IDailyBonusLobbyLink {
 public:
  // The popup's taps.
  virtual void OnPressedTapToCollect() = 0;
  virtual void OnPressedClaimButton() = 0;
  virtual void OnPressedWatchButton() = 0;
};

// The controller reaches the view through the base's SetController, which the view factory's
// hand-over calls before SetDatabaseAndRender.
class IDailyBonusUiView : public virtual app::views::IUiView {
 public:
  using Action = app::controllers::Action;
  virtual void SetDatabaseAndRender(std::shared_ptr<const game::model::DailyBonusDatabase> database) = 0;
  virtual void SetClaimedAmount(ClaimType claimType, game::model::Currency currency) = 0;
  virtual void PlayDailyBonusStartAnimation() = 0;
  virtual void PlayDailyBonusPopupNoAdsAnimation() = 0;
  virtual void PlayDailyBonusPopupWithAdsAnimation() = 0;
  virtual void PlayDailyBonusClaimItemAnimation(game::model::Currency currency, Action onCompleted) = 0;
  virtual void PlayDailyBonusNoAdsClickClaimAnimation(Action onCompleted) = 0;
  virtual void PlayDailyBonusWithAdsClickClaimAnimation(Action onCompleted) = 0;
  virtual void PlayDailyBonusWithAdsClickWatchAnimation(Action onCompleted) = 0;
};

class DailyBonusController final : public app::controllers::QueueableController,
                                   public IDailyBonusController {
 public:
  static constexpr int kPriority = 1000;
  static constexpr int kLoadingTimeoutSeconds = 30;
  static constexpr const char* kFailedToShowTitle = "popup_ads_FailedToShowEvent_title";
  static constexpr const char* kFailedToShowBody = "popup_ads_FailedToShowEvent_body";
  static constexpr const char* kRewardedCancelledTitle = "popup_ads_RewardedCancelled_title";
  static constexpr const char* kRewardedCancelledBody = "popup_ads_RewardedCancelled_body";

  // Use Controller::Make.
  explicit DailyBonusController(app::controllers::IControllerListener* listener);
  ~DailyBonusController() override;

  int Priority() const override { return kPriority; }
  bool CanOpen() const override;
  void OpenInQueue() override;
  void Clear() override;

  // login::IDailyBonusController
  void SetDailyBonusInfo(const std::shared_ptr<const net::rest::DailyBonusInfo>& info) override;
  // IDailyBonusLobbyLink
  void SetLobbyController(std::weak_ptr<login::ILobbyController> lobby) override {
    lobbyController_ = std::move(lobby);
  }
  bool IsShowing() const override { return IsActive(); }
  core::Event<>& OnClosedEvent() override { return onClosedEvent_; }
  // IDailyBonusController
  void OnPressedTapToCollect() override;
  void OnPressedClaimButton() override;
  void OnPressedWatchButton() override;

  const std::shared_ptr<game::model::DailyBonusDatabase>& Database() const { return dailyBonusDatabase_; }
  bool HasPendingInfo() const { return dailyBonusInfo_ != nullptr; }

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override { dailyBonusUiView_ = nullptr; }
  void OnClosed() override;

 private:
  // What one claim keeps until its answer has been handled.
  struct Claim {
    ClaimType claimType;
    game::model::UserData before;
  };

  void OnSendCollectRequest(ClaimType claimType);
  void OnCollectResponse(const std::shared_ptr<Claim>& claim,
                         const std::shared_ptr<net::rest::DailyBonusCollectWebResponse>& response);
  void OnWatchResult(app::ads::RewardedAdResult result);
  void OnLoadingTimeout();
  void StopWatchingLoading();
  void OnCompletedClaimAnimation(ClaimType claimType);
  void OnCompletedClaimWithChip(std::int64_t chips);
  void OnCompletedClaimWithChipAndTicket(std::int64_t chips);
  void FlyChips(std::int64_t chips, app::controllers::Action onCompleted) const;
  void ShowAdPopup(const char* titleTerm, const char* bodyTerm, app::controllers::Action onClosed);
  void FailCollect(const std::string& message);
  void PassOverInQueue();
  std::shared_ptr<LobbyController> Lobby() const;
  static bool IsRewardedAdReady();

  core::Event<> onClosedEvent_;
  std::weak_ptr<login::ILobbyController> lobbyController_;
  IDailyBonusUiView* dailyBonusUiView_ = nullptr;
  std::shared_ptr<game::model::DailyBonusDatabase> dailyBonusDatabase_;
  std::shared_ptr<const net::rest::DailyBonusInfo> dailyBonusInfo_;
  std::unique_ptr<services::notifications::DailyBonusNotificationCenter> notificationCenter_;
  std::optional<core::SubscriptionToken> loadingTimeoutToken_;
  bool loadingShown_ = false;
  std::shared_ptr<app::controllers::Controller> adsPopup_;
};

}  // namespace kavrik::meta
