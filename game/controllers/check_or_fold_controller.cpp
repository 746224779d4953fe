/*
 * Carries one check-or-fold decision from panel to server and back. Open stores the user and the
 * start time, a press goes through SendCheck, and the response ends the round in OnCheckOrFold.
 * Two flags link the halves: didUserAnswer_ tells a press from a decision the server took, and
 * tryCheckOrFoldCompleted_ tells whether the deck already shows the choice. Both are reset once
 * the response is handled.
 */
#include "game/controllers/check_or_fold_controller.h"

#include <string>

#include "app/reporting/logger.h"
#include "core/util/time_util.h"
#include "game/model/game_events_handler.h"
#include "game/model/game_services.h"
#include "game/model/player_deck.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

using app::reporting::Logger;
using net::socket::GameService;

namespace {

std::int64_t NowUnixSeconds() {
  return core::TimeUtil::DateTimeToTimestamp(core::TimeUtil::CurrentDateTime());
}

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

CheckOrFoldController::CheckOrFoldController(app::controllers::IControllerListener* listener)
    : Controller(listener) {
  GameService::Instance().RegisterForResponse(this, &CheckOrFoldController::OnCheckOrFold);
  registered_ = true;
}

// Clear may have unregistered already, so the flag is checked to avoid doing it twice.
CheckOrFoldController::~CheckOrFoldController() {
  if (registered_) GameService::Instance().UnregisterForResponse(this, &CheckOrFoldController::OnCheckOrFold);
}

void CheckOrFoldController::LoadView() { RequestPanel(app::views::UiViewOperation::CreateCheckOrFoldUiView); }

void CheckOrFoldController::RequestPanel(app::views::UiViewOperation operation) {
  RequestView<tables::ICheckOrFoldUiView>(operation, [this](tables::ICheckOrFoldUiView& view) {
    // The shared_ptr given to the deck is built from an empty owner, so it points at the view but
    // never deletes it or extends its life.
    checkOrFoldUiView_ = &view;
    // The deck's frame holds the panel only while it lives; the engine owns it.
    if (playerDeck_ != nullptr)
      playerDeck_->SetCheckOrFoldUiView(
          std::shared_ptr<tables::IDecisionUiView>(std::shared_ptr<void>(), &view));
  });
}

void CheckOrFoldController::OnViewLoaded() {
  if (checkOrFoldUiView_ != nullptr && playerDeck_ != nullptr)
    checkOrFoldUiView_->SetPosition(playerDeck_->GetInfoBarScreenPosition());
}

// After Clear, one call is swallowed: the panel stays shut, uid_ keeps its old value and onOpened
// is dropped. The flag is then reset, so the following call opens normally. The start time is
// taken in both cases.
void CheckOrFoldController::Open(std::int64_t uid, std::function<void()> onOpened) {
  if (!forceToClose_) {
    uid_ = uid;
    Controller::Open(std::move(onOpened));
  }
  forceToClose_ = false;
  decisionStartTime_ = NowUnixSeconds();
}

platform::Vector3 CheckOrFoldController::GetCheckPosition() const {
  return checkOrFoldUiView_ != nullptr ? checkOrFoldUiView_->GetCheckPosition() : platform::Vector3{};
}

void CheckOrFoldController::OnCheckRequested() { SendCheck(true); }

void CheckOrFoldController::OnFoldRequested() {
  // Sent before hiding, because SendCheck still locks the buttons on the view.
  SendCheck(false);
  if (checkOrFoldUiView_ != nullptr) checkOrFoldUiView_->Hide();
}

void CheckOrFoldController::SendCheck(bool choice) {
  if (IsActive() && checkOrFoldUiView_ != nullptr)
    checkOrFoldUiView_->SetLockAndDecisionStateOnButtons(choice);
  // With no time left the deck isn't touched here. A check is then shown when the response
  // arrives, since tryCheckOrFoldCompleted_ stays false.
  if (checkOrFoldTimer_ != nullptr && checkOrFoldTimer_->RemainingTime() > 0 && playerDeck_ != nullptr) {
    playerDeck_->TryToCheckOrFold(choice);
    tryCheckOrFoldCompleted_ = true;
  }
  net::protocol::CheckOrFoldRequest request;
  request.Choice = choice;
  GameService::Instance().SendRequest(request);
  Logger::Debug("[CheckOrFoldController]::SendCheck: Choice = {0}", Bool(choice));
  didUserAnswer_ = true;
  OnTriggerPracticeDecisionCheckOrFoldEvent(true, choice);
}

void CheckOrFoldController::OnCheckOrFold(
    const std::shared_ptr<net::protocol::CheckOrFoldResponse>& response) {
  // Responses for other users are dropped before any flag is read or reset, so they can't disturb
  // a pending answer.
  if (response == nullptr || !response->Success() || response->Uid != uid_) return;
  const bool check = response->Choice;
  Logger::Debug(std::string("[CheckOrFoldController]::OnCheckOrFold: Choice=") + Bool(check) +
                " TryCheckOrFoldCompleted=" + Bool(tryCheckOrFoldCompleted_));
  const auto& services = model::GameServices::Instance();
  if (services.gameData != nullptr)
    services.gameData->Update(check ? model::CheckOrFoldType::Check : model::CheckOrFoldType::Fold,
                              didUserAnswer_);
  // Only a check is replayed on the deck. If the user pressed check in time, the flag is set and
  // the move isn't played twice.
  if (check && !tryCheckOrFoldCompleted_ && playerDeck_ != nullptr) playerDeck_->TryToCheckOrFold(true);
  // A press was already reported from SendCheck, so only a decision without one is reported here,
  // as not the user's.
  if (!didUserAnswer_) OnTriggerPracticeDecisionCheckOrFoldEvent(false, check);
  if (!check && services.eventTracker != nullptr) services.eventTracker->TriggerGameEndEvent();
  // Reset last, since the steps above read both flags. A stale true would make the next server
  // decision count as the user's.
  didUserAnswer_ = false;
  tryCheckOrFoldCompleted_ = false;
}

// Reports the decision with the whole seconds since Open: opened at 100 and answered at 107 gives
// 7. The fold event is raised even without an event tracker.
void CheckOrFoldController::OnTriggerPracticeDecisionCheckOrFoldEvent(bool isUserTrigger, bool check) const {
  const auto& services = model::GameServices::Instance();
  if (services.eventTracker != nullptr) {
    services.eventTracker->TriggerPracticeDecisionEvent(
        check ? model::DecisionType::check : model::DecisionType::fold, isUserTrigger,
        NowUnixSeconds() - decisionStartTime_, nullptr);
  }
  if (!check) model::GameEventsHandler::Instance().OnPressedFoldButton(isUserTrigger);
}

void CheckOrFoldController::Clear() {
  // Set before closing, so an Open arriving from here on is the one that gets skipped.
  forceToClose_ = true;
  didUserAnswer_ = false;
  if (IsActive()) Controller::Close();
  if (registered_) {
    GameService::Instance().UnregisterForResponse(this, &CheckOrFoldController::OnCheckOrFold);
    registered_ = false;
  }
  Controller::Clear();
}

}  // namespace kavrik::game::controllers
