/*
 * Connects the options menu to the game server, the shared settings in Constants and the callbacks
 * installed by the game screen. A press in the menu ends in a socket request, a popup or one of
 * those callbacks, while server answers come back through two handlers registered for the
 * controller's lifetime or until Clear. The menu pointer is set when a requested view arrives and
 * nulled when it unloads, so code driven by server answers has to check it. Callbacks that may run
 * late hold the controller or the popup weakly and test it before acting.
 */
#include "game/controllers/in_game_options_controller.h"

#include "app/controllers/controller_factory.h"
#include "app/localization/localization.h"
#include "app/reporting/logger.h"
#include "app/util/screenshot_utils.h"
#include "game/controllers/top_message.h"
#include "game/model/constants.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

using app::controllers::ControllerServices;
using app::controllers::DirectoryPage;
using app::localization::Localization;
using app::reporting::Logger;
using model::Constants;
using net::socket::GameService;

namespace {

constexpr int kNewTableLoadingTimeoutSeconds = 30;

}  // namespace

InGameOptionsController::InGameOptionsController(app::controllers::IControllerListener* listener)
    : OutsideClickableController(listener) {
  // The service is given a bare this, so both registrations must be undone before the object dies.
  // A handler added here needs its counterpart in Unregister.
  GameService::Instance().RegisterForResponse(this, &InGameOptionsController::OnFetchGameState);
  GameService::Instance().RegisterForResponse(this, &InGameOptionsController::OnUpdateGameOptions);
  registered_ = true;
}

InGameOptionsController::~InGameOptionsController() { Unregister(); }

// Reached from both Clear and the destructor. The flag lets the second call return at once, so the
// handlers are removed a single time.
void InGameOptionsController::Unregister() {
  if (!registered_) return;
  GameService::Instance().UnregisterForResponse(this, &InGameOptionsController::OnFetchGameState);
  GameService::Instance().UnregisterForResponse(this, &InGameOptionsController::OnUpdateGameOptions);
  registered_ = false;
}

void InGameOptionsController::Open(Action onOpenedCb) {
  std::weak_ptr<Controller> self = weak_from_this();
  // The capture is requested before the base class starts opening the menu. Its callback may come
  // late, so the weak pointer is tested before this is touched; bytes that arrive after the
  // controller is gone are dropped.
  app::util::ScreenshotUtils::TakeScreenshot([this, self](std::vector<std::uint8_t> bytes) {
    if (self.lock() != nullptr) screenshotData_ = std::move(bytes);
  });
  OutsideClickableController::Open(std::move(onOpenedCb));
}

void InGameOptionsController::LoadView() { RequestMenu(app::views::UiViewOperation::CreateInGameUiView); }

void InGameOptionsController::RequestMenu(app::views::UiViewOperation operation) {
  // Both forms of the menu pass through here, so the view pointer and the toggles are set the same
  // way whichever operation was requested.
  RequestView<tables::IInGameOptionsUiView>(operation, [this](tables::IInGameOptionsUiView& view) {
    inGameOptionsUiView_ = &view;
    view.OnGameOptionsUpdated(Constants::AutoBuyIn(), Constants::BuyInAtMax());
  });
}

void InGameOptionsController::OnOpened() {
  OutsideClickableController::OnOpened();
  GameService::Instance().SendRequest(net::protocol::FetchGameStateRequest{});
}

void InGameOptionsController::OnFetchGameState(
    const std::shared_ptr<net::protocol::FetchGameStateResponse>& response) {
  // The handler is registered from construction on, so an answer can arrive when no menu is
  // loaded. It is then dropped, and the next opening asks again.
  if (response == nullptr || !response->Success() || inGameOptionsUiView_ == nullptr) return;
  inGameOptionsUiView_->SetStatus(*response);
}

void InGameOptionsController::OnUpdateGameOptions(
    const std::shared_ptr<net::protocol::UpdateGameOptionsResponse>& response) {
  if (response != nullptr && !response->Success())
    Logger::Error("[InGameOptions]::OnUpdateGameOptions not found {0}", response->ErrorCode);
}

void InGameOptionsController::OnExitRequested(bool showDecisionPopup) {
  if (showDecisionPopup) {
    // The bare this in the lambda relies on ShowExitTableDecisionPopup, which checks that the
    // controller is alive before it runs the action.
    ShowExitTableDecisionPopup([this] { OnExitButtonPressedAction(); });
  } else if (onExitRequested_) {
    onExitRequested_();
  }
}

void InGameOptionsController::OnExitButtonPressedAction() {
  if (onExitRequested_) onExitRequested_();
}

void InGameOptionsController::OnNewTableButtonPressed(bool showDecisionPopup) {
  if (showDecisionPopup) {
    ShowExitTableDecisionPopup([this] { OnNewTableButtonPressedAction(); });
  } else {
    OnNewTableButtonPressedAction();
  }
}

void InGameOptionsController::OnNewTableButtonPressedAction() {
  if (const auto& loading = ControllerServices::Instance().loadingOverlay)
    loading->Show(kNewTableLoadingTimeoutSeconds);
  GameService::Instance().SendRequest(net::protocol::JoinSimilarTableRequest{});
}

// The leave action holds this controller weakly: the popup may outlive the game screen.
void InGameOptionsController::ShowExitTableDecisionPopup(Action leaveAction) {
  auto* factory =
      app::controllers::ControllerFactory::Required("InGameOptionsController", "ShowExitTableDecisionPopup");
  // Without a factory or a popup the leave action does not run either: the player stays at the
  // table.
  if (factory == nullptr) return;
  std::shared_ptr<app::controllers::DecisionPopupController> popup = factory->CreateDecisionPopupController();
  if (popup == nullptr) return;
  popup->SetMessage(Localization::Localized("popup_exit_table_body"));
  popup->SetTitle(Localization::Localized("popup_exit_table_title"));
  popup->SetButtonText(Localization::Localized("popup_exit_table_button_right"));
  popup->SetRedButtonText(Localization::Localized("popup_exit_table_button_left"));
  // The popup stores these callbacks itself. Capturing it by shared pointer would form a cycle
  // that keeps it alive, hence the weak pointer.
  std::weak_ptr<app::controllers::DecisionPopupController> weakPopup = popup;
  auto close = [weakPopup] {
    if (auto p = weakPopup.lock()) p->Close();
  };
  popup->SetOnClosed(close);
  popup->SetOnActionSelected(close);
  std::weak_ptr<Controller> self = weak_from_this();
  // The popup closes even if the controller has gone; the leave action runs only if the controller
  // is still alive and the action is set.
  popup->SetOnRedButtonActionSelected([close, self, leaveAction = std::move(leaveAction)] {
    close();
    if (self.lock() != nullptr && leaveAction) leaveAction();
  });
  decisionPopup_ = popup;
  popup->Open();
}

void InGameOptionsController::OnStandUpRequest() {
  GameService::Instance().SendRequest(net::protocol::StandFromPositionRequest{});
}

void InGameOptionsController::UpdateGameOptions(bool autoBuyIn, bool buyAtMax) {
  // The local settings change at once, without waiting for the server, and RequestMenu reads these
  // same values to fill the toggles at the next opening.
  Constants::SetAutoBuyIn(autoBuyIn);
  Constants::SetBuyInAtMax(buyAtMax);
  net::protocol::UpdateGameOptionsRequest request;
  request.AutoBuyIn = autoBuyIn;
  request.BuyInAtMax = buyAtMax;
  GameService::Instance().SendRequest(request);
}

void InGameOptionsController::OnFeedbackRequested() {
  auto* factory =
      app::controllers::ControllerFactory::Required("InGameOptionsController", "OnFeedbackRequested");
  if (factory == nullptr) return;
  if (auto feedback = factory->CreateFeedbackController())
    feedback->Open(false, DirectoryPage::InGameOption, screenshotData_, {});
}

void InGameOptionsController::RunDebugAction(const Action& action) {
  if (Constants::DebugTools() && action) action();
}

void InGameOptionsController::OnFillRequested() { RunDebugAction(onFillRequest_); }

void InGameOptionsController::OnDestroyRequested() { RunDebugAction(onDestroyRequest_); }

void InGameOptionsController::OnTestHandButtonPressed() { RunDebugAction(onHandProfileRequest_); }

void InGameOptionsController::ShouldBuyInAtMaxToggleShow() {
  if (buyInAtMaxRuleChecker_.GetStatus() != model::RuleStatus::NotAvailable)
    ShowLocalizedTopMessage("toppopup_enableautobuyin");
}

void InGameOptionsController::Clear() {
  Unregister();
  OutsideClickableController::Clear();
}

}  // namespace kavrik::game::controllers
