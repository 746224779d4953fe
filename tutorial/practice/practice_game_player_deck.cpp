/*
 * Links the server's first-time gameplay message to the welcome-bonus popup at the local seat.
 * Construction registers the listener and starts a one-shot wait. A usable message hands the
 * wallet and the seat's view to the popup and sets receivedFirstTimeResponse_, which the end of
 * the wait reads to decide whether to close the popup and report. The timer and the listener both
 * refer to this object by raw pointer, so both must be gone before it is.
 */
#include "tutorial/practice/practice_game_player_deck.h"

#include <utility>

#include "app/reporting/crash_reporter.h"
#include "app/reporting/error_notify_group.h"
#include "app/reporting/logger.h"
#include "app/startup/package_provider.h"
#include "app/util/timer.h"
#include "net/socket/game_service.h"

namespace kavrik::tutorial::practice {

namespace {

using app::reporting::Logger;
using net::socket::GameService;

// Without a package provider or a crash reporter the message goes to the log instead, so the event
// still leaves a trace.
void NotifyCrashReporter(std::string_view name, std::string_view message) {
  const auto provider = app::PackageProvider::Instance();
  const auto reporter = provider != nullptr ? provider->CrashReporter() : nullptr;
  if (reporter == nullptr) {
    Logger::Error("[PracticeGamePlayerDeck]::OnSendNotification: {0}: {1}", name, message);
    return;
  }
  reporter->Notify(name, message);
}

}  // namespace

// playerDeckView is copied into the base and only then moved into the member; the base is
// initialized first, so both end up holding the view.
PracticeGamePlayerDeck::PracticeGamePlayerDeck(
    std::shared_ptr<game::tables::IPlayerDeckView> playerDeckView,
    std::shared_ptr<game::tables::IPlayerDeckSkinView> playerDeckSkinView,
    std::unique_ptr<game::model::Player> player,
    std::shared_ptr<game::controllers::ICheckOrFoldController> checkOrFoldController,
    std::shared_ptr<game::controllers::IStandOrDiscardController> standOrDiscardController,
    std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController)
    : PlayerDeck(playerDeckView, std::move(playerDeckSkinView), std::move(player),
                 std::move(checkOrFoldController), std::move(standOrDiscardController)),
      playerDeckView_(std::move(playerDeckView)) {
  // The seat's own registrations ran in the base constructor; this one comes after them.
  RegisterFirstTimeListener();
  SetWelcomeBonusPopupController(std::move(welcomeBonusPopUpController));
}

// The listener is removed here directly, because once this destructor has finished, a virtual call
// from the base no longer reaches the overrides of this class.
PracticeGamePlayerDeck::~PracticeGamePlayerDeck() {
  StopWatchdog();
  UnregisterFirstTimeListener();
}

void PracticeGamePlayerDeck::SetWelcomeBonusPopupController(
    std::shared_ptr<game::controllers::IWelcomeBonusPopUpController> welcomeBonusPopUpController) {
  welcomeBonusPopUpController_ = std::move(welcomeBonusPopUpController);
  // A second call replaces the popup and begins a full new wait of 20 seconds; the old timer is
  // stopped first so that two never run side by side.
  StopWatchdog();
  // Stopped with the seat, so the raw back-link never outlives it.
  watchdog_ = app::util::Timer::Create(WelcomeBonusWatchdogSeconds, [this] { OnSendNotification(); });
  watchdog_->Start();
}

void PracticeGamePlayerDeck::RegisterForResponses() {
  RegisterFirstTimeListener();
  PlayerDeck::RegisterForResponses();
}

void PracticeGamePlayerDeck::UnregisterFromResponses() {
  UnregisterFirstTimeListener();
  PlayerDeck::UnregisterFromResponses();
}

void PracticeGamePlayerDeck::RegisterFirstTimeListener() {
  GameService::Instance().RegisterForResponse(this, &PracticeGamePlayerDeck::OnFirstTimeGameplayResponse);
}

void PracticeGamePlayerDeck::UnregisterFirstTimeListener() {
  GameService::Instance().UnregisterForResponse(this, &PracticeGamePlayerDeck::OnFirstTimeGameplayResponse);
}

void PracticeGamePlayerDeck::StopWatchdog() {
  if (watchdog_) watchdog_->Stop();
  watchdog_.reset();
}

void PracticeGamePlayerDeck::OnFirstTimeGameplayResponse(
    const std::shared_ptr<net::protocol::FirstTimeGameplayResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  // A message that arrives while the popup is closed is dropped and leaves
  // receivedFirstTimeResponse_ false.
  if (welcomeBonusPopUpController_ == nullptr || !welcomeBonusPopUpController_->IsActive()) return;
  const auto seat = playerDeckView_ ? playerDeckView_->GetPlayerUiView() : nullptr;
  if (seat == nullptr) {
    Logger::Error("[PracticeGamePlayerDeck]::OnFirstTimeGameplayResponse: PlayerUiView is null.");
    return;
  }
  // The welcome chips count the seat up from nothing to the wallet.
  seat->SetUserChips(0);
  welcomeBonusPopUpController_->SetWalletAndTarget(response->UserWallet, seat);
  // Set only after the popup has its wallet. The timer is left running; when it ends,
  // OnSendNotification sees this flag and returns.
  receivedFirstTimeResponse_ = true;
}

void PracticeGamePlayerDeck::OnSendNotification() {
  // The timer has done its work, so it is released on every path, including the early returns
  // below.
  watchdog_.reset();
  if (receivedFirstTimeResponse_) return;
  // Only a popup left waiting for its wallet is out of step; a table whose popup never opened
  // (every practice table after the first) has nothing to report.
  if (welcomeBonusPopUpController_ == nullptr || !welcomeBonusPopUpController_->IsActive()) return;
  welcomeBonusPopUpController_->Close();
  NotifyCrashReporter(app::reporting::ErrorNotifyGroup::WelcomeBonusPopupSyncError, SyncErrorMessage);
}

void PracticeGamePlayerDeck::Clear() {
  // A cleared seat must not close the popup or report an error later, so the wait ends before the
  // base clears its own state.
  StopWatchdog();
  PlayerDeck::Clear();
}

}  // namespace kavrik::tutorial::practice
