/*
 * Takes the granted wallet and the seat it flies to, and passes both to the popup's view once
 * there is one to receive them. SetWalletAndTarget picks the path from the view's state at that
 * moment, and OnViewLoaded resumes the path that had to wait. Both end in Show, which sets up the
 * view, starts its animation and tracks the event.
 */
#include "meta/welcome_bonus/welcome_bonus_popup_controller.h"

#include <utility>

#include "app/controllers/controller_services.h"
#include "app/tracking/tracking_enums.h"
#include "core/logging/log.h"

namespace kavrik::meta {

namespace {

using Log = core::Log<WelcomeBonusPopUpController>;

}  // namespace

IWelcomeBonusPopUpUiView* WelcomeBonusPopUpController::View() const {
  // The view may have been destroyed elsewhere; the base knows whether it still lives.
  return UiView() != nullptr ? welcomeBonusPopUpUiView_ : nullptr;
}

void WelcomeBonusPopUpController::LoadView() {
  // The callback keeps a second, more specific pointer to the view and owns nothing; View() checks
  // the base before handing it out.
  RequestView<IWelcomeBonusPopUpUiView>(
      app::views::UiViewOperation::CreateWelcomeBonusPopUiView,
      [this](IWelcomeBonusPopUpUiView& view) { welcomeBonusPopUpUiView_ = &view; });
}

void WelcomeBonusPopUpController::OnViewLoaded() {
  if (!pendingWallet_) return;
  // The wallet is moved out and the member emptied before Show runs, so one kept wallet is shown a
  // single time.
  PendingWallet pending = std::move(*pendingWallet_);
  pendingWallet_.reset();
  Show(pending.userWallet, std::move(pending.target));
}

void WelcomeBonusPopUpController::OnViewUnloaded() {
  welcomeBonusPopUpUiView_ = nullptr;
  // A wallet still waiting belongs to this opening; kept, it would appear in the next one.
  pendingWallet_.reset();
}

void WelcomeBonusPopUpController::SetWalletAndTarget(std::int64_t userWallet,
                                                     std::shared_ptr<game::tables::IPlayerUiView> target) {
  // A view that is loaded but already closing does not take the wallet.
  if (ViewLoaded() && !IsClosing() && View() != nullptr) {
    Show(userWallet, std::move(target));
    return;
  }
  if (ViewLoading()) {
    Log::Info(
        "[WelcomeBonusPopUpController]::SetWalletAndTarget: the view is loading; the wallet is shown once it "
        "has loaded. Wallet={0}",
        userWallet);
    pendingWallet_ = PendingWallet{userWallet, std::move(target)};
    return;
  }
  Log::Warn(
      "[WelcomeBonusPopUpController]::SetWalletAndTarget: the popup is not open; the wallet is dropped. "
      "Wallet={0}",
      userWallet);
}

void WelcomeBonusPopUpController::Show(std::int64_t userWallet,
                                       std::shared_ptr<game::tables::IPlayerUiView> target) {
  IWelcomeBonusPopUpUiView* view = View();
  if (view == nullptr) return;
  // Target and amount go in first, because ShowWelcomeBonus starts the animation that uses them.
  view->SetTargetPlayerUiView(std::move(target));
  view->SetWalletAmount(userWallet);
  view->ShowWelcomeBonus();
  if (const auto& tracker = app::controllers::ControllerServices::Instance().eventTracker) {
    tracker->TriggerViewEvent(app::tracking::DirectoryPage::WelcomeBonusAnimation,
                              app::tracking::DirectoryPage::InGameOption, false);
  }
}

}  // namespace kavrik::meta
