/*
 * Runs the buy-in panel from loading to the player's answer. Loading the view registers for the
 * buy-in response and stores the view pointer, then the request goes out, and the response sets
 * the toggles, the slider and the starting amount. Presses read the toggles back into Constants
 * and pass the chosen amount to the game controller. Unloading clears the view pointer and the
 * registration, so methods that can run without a panel check that pointer first.
 */
#include "game/controllers/buy_in_controller.h"

#include <algorithm>

#include "app/reporting/logger.h"
#include "game/controllers/top_message.h"
#include "game/model/basic_game_controller.h"
#include "game/model/constants.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

using app::controllers::DirectoryPage;
using app::controllers::NavigationType;
using app::reporting::Logger;
using model::Constants;
using net::socket::GameService;

BuyInController::BuyInController(app::controllers::IControllerListener* listener) : Controller(listener) {}

// Covers destruction while the panel is still loaded. After OnViewUnloaded the registered_ flag
// makes this call a no-op.
BuyInController::~BuyInController() { Unregister(); }

// With limits 200 to 1000, a buyIn of 50 gives 200, 600 stays 600 and 5000 gives 1000. With
// reversed limits, min 500 and max 300, a buyIn of 100 gives 500, or 300 when buyInAtMax is set.
std::int64_t BuyInController::StartValue(std::int64_t buyIn, std::int64_t min, std::int64_t max,
                                         bool buyInAtMax) {
  std::int64_t start = buyIn < min ? min : std::min(buyIn, max);
  if (buyInAtMax) start = std::min(start, max);
  return start;
}

void BuyInController::LoadView() {
  RequestView<tables::IBuyInUiView>(
      app::views::UiViewOperation::CreateBuyInUiView, [this](tables::IBuyInUiView& view) {
        // The flag pairs one registration with one unregistration, even if the view is delivered
        // more than once.
        if (!registered_) {
          GameService::Instance().RegisterForResponse(this, &BuyInController::OnFetchBuyInInfoResponse);
          registered_ = true;
        }
        buyInUiView_ = &view;
      });
}

// The panel is there (it shows right after): ask for what fills it.
void BuyInController::OnViewLoaded() {
  GameService::Instance().SendRequest(net::protocol::FetchBuyInInfoRequest{});
}

void BuyInController::OnViewUnloaded() {
  buyInUiView_ = nullptr;
  Unregister();
}

void BuyInController::Unregister() {
  if (!registered_) return;
  GameService::Instance().UnregisterForResponse(this, &BuyInController::OnFetchBuyInInfoResponse);
  registered_ = false;
}

void BuyInController::OnFetchBuyInInfoResponse(
    const std::shared_ptr<net::protocol::FetchBuyInInfoResponse>& response) {
  if (response == nullptr) return;
  if (!response->Success()) {
    Logger::Error("[BasicGameController]::FetchBuyInfoResponse is no success ErrorCode={0}",
                  response->ErrorCode);
    ShowLocalizedTopMessage("toppopup_insufficientchipsshort");
  }
  // Kept for SetSliderBuyInAtMax, which refills the slider later without asking the server again.
  fetchBuyInInfoResponse_ = response;
  // Set before the view is filled, so an amount the slider reports through OnWalletUpdated during
  // the fill replaces it and is not overwritten.
  wallet_ = response->Wallet;
  if (buyInUiView_ == nullptr) return;
  buyInUiView_->SetAutoBuyInToggle(response->AutoBuyIn);
  const std::int64_t start = StartValue(response->BuyIn, response->Min, response->Max, response->BuyInAtMax);
  buyInUiView_->OnWalletUpdated(response->Wallet, start, response->Min, response->Max, response->AutoBuyIn,
                                response->BuyInAtMax);
  buyInUiView_->OnSliderOptimumUpdated();
}

void BuyInController::OnBuyInButtonPressed() {
  // The toggles are copied to locals before Hide, so the values passed on below don't depend on
  // the view still being there. Without a panel the stored options are used.
  const bool autoBuyIn =
      buyInUiView_ != nullptr ? buyInUiView_->GetBuyInToggleValue() : Constants::AutoBuyIn();
  const bool buyAtMax =
      buyInUiView_ != nullptr ? buyInUiView_->GetBuyAtMaxToggleValue() : Constants::BuyInAtMax();
  Constants::SetAutoBuyIn(autoBuyIn);
  Constants::SetBuyInAtMax(buyAtMax);
  if (buyInUiView_ != nullptr) buyInUiView_->Hide();
  if (basicGameController_ != nullptr) basicGameController_->OnSitToPosition(wallet_, autoBuyIn, buyAtMax);
}

void BuyInController::OnBuyChipsButtonPressed() {
  if (buyInUiView_ != nullptr) buyInUiView_->Hide();
  if (storeController_ != nullptr)
    storeController_->Open(DirectoryPage::BuyIn, DirectoryPage::BuyChipsButton, NavigationType::Chips, false,
                           {});
}

void BuyInController::SetBuyIn() {
  if (buyInUiView_ != nullptr) {
    Constants::SetAutoBuyIn(buyInUiView_->GetBuyInToggleValue());
    Constants::SetBuyInAtMax(buyInUiView_->GetBuyAtMaxToggleValue());
  }
  net::protocol::UpdateGameOptionsRequest request;
  request.AutoBuyIn = Constants::AutoBuyIn();
  request.BuyInAtMax = Constants::BuyInAtMax();
  GameService::Instance().SendRequest(request);
}

// Handles a press on the buy-at-max toggle. Turning it on restarts the slider from the wallet
// rather than the suggested buy-in: with limits 200 to 1000, a wallet of 5000 starts at 1000 and
// one of 600 at 600.
void BuyInController::SetSliderBuyInAtMax() {
  if (fetchBuyInInfoResponse_ == nullptr || !fetchBuyInInfoResponse_->Success() || buyInUiView_ == nullptr)
    return;
  const bool on = buyInUiView_->GetBuyAtMaxToggleValue();
  // While this is true, UpdateSliderAfterChangeForBuyAtMax doesn't treat a slider report as a
  // drag, so the refill below can't switch the option off again.
  buyAtMaxToggleUpdated_ = true;
  Constants::SetBuyInAtMax(on);
  if (!on) {
    buyInUiView_->SetBuyAtMaxToggle(false);
    return;
  }
  const auto& info = *fetchBuyInInfoResponse_;
  const std::int64_t start = StartValue(info.Wallet, info.Min, info.Max, info.BuyInAtMax);
  // The last argument is a literal true because the stored response still holds the option as it
  // was when fetched.
  buyInUiView_->OnWalletUpdated(info.Wallet, start, info.Min, info.Max, info.AutoBuyIn, true);
  buyInUiView_->OnSliderOptimumUpdated();
  buyAtMaxToggleUpdated_ = false;
}

void BuyInController::UpdateSliderAfterChangeForBuyAtMax() {
  if (!Constants::BuyInAtMax()) return;
  if (!buyToggleUpdated_) {
    buyToggleUpdated_ = true;
    return;
  }
  if (buyAtMaxToggleUpdated_) return;
  // The option is cleared before the toggle is touched, so a nested call during SetBuyAtMaxToggle
  // stops at the first check. Resetting buyToggleUpdated_ lets the next first report pass again.
  Constants::SetBuyInAtMax(false);
  buyToggleUpdated_ = false;
  if (buyInUiView_ != nullptr) buyInUiView_->SetBuyAtMaxToggle(false);
}

void BuyInController::ShouldBuyInAtMaxToggleShow() {
  if (buyInAtMaxRuleChecker_.GetStatus() != model::RuleStatus::NotAvailable)
    ShowLocalizedTopMessage("toppopup_enableautobuyin");
}

}  // namespace kavrik::game::controllers
