/*
 * Takes the player's stand or discard press from the panel, sends the card ids and then tells the
 * deck which of the two it was. The base class keeps pointers to the deck, the panel and the
 * deck's selection, so the deck has to be set before the panel is requested and the selection has
 * to outlive the decision. The variant class adds a gate in front of the discard:
 * UpdateDiscardButton records whether cards are selected, and a press without any leads to a
 * message in place of a request.
 */
#include "game/controllers/stand_or_discard_controller.h"

#include "app/localization/localization.h"
#include "app/reporting/logger.h"
#include "game/model/game_events_handler.h"
#include "game/model/player_deck.h"
#include "game/model/rule_checkers.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

using app::reporting::Logger;
using net::socket::GameService;

namespace {

// Returned for either button while no variant panel is held; callers get no other sign that the
// panel is missing.
constexpr platform::Vector3 kNoButton{0.0F, -9999.0F, 0.0F};

// A null pointer and an empty selection give the same request: a list that is present but has no
// ids. Cards with ids 7 and 3, selected in that order, go out as [7, 3].
void SendDiscard(const std::vector<model::Card>* cards) {
  net::protocol::DiscardCardRequest request;
  auto ids = std::make_shared<std::vector<std::int32_t>>();
  if (cards != nullptr)
    for (const model::Card& card : *cards) ids->push_back(card.Id());
  request.CardIds = std::move(ids);
  GameService::Instance().SendRequest(request);
}

}  // namespace

void StandOrDiscardController::LoadView() {
  RequestPanel(app::views::UiViewOperation::CreateDiscardCardUiView);
}

void StandOrDiscardController::RequestPanel(app::views::UiViewOperation operation,
                                            std::function<void(tables::IStandOrDiscardUiView&)> keep) {
  // The shared_ptr handed to the deck below is built on an empty owner, so it carries the panel's
  // address but never deletes it and cannot keep it alive.
  RequestView<tables::IStandOrDiscardUiView>(
      operation, [this, keep = std::move(keep)](tables::IStandOrDiscardUiView& view) {
        if (keep) keep(view);
        discardCardUiView_ = &view;
        // The engine owns the panel; the deck's frame only points at it while it lives.
        if (playerDeck_ != nullptr)
          playerDeck_->SetStandOrDiscardUiView(
              std::shared_ptr<tables::IDecisionUiView>(std::shared_ptr<void>(), &view));
      });
}

// Without a deck the panel stays where it was created, as its place comes from the deck's info
// bar.
void StandOrDiscardController::OnViewLoaded() {
  if (discardCardUiView_ != nullptr && playerDeck_ != nullptr)
    discardCardUiView_->SetPosition(playerDeck_->GetInfoBarScreenPosition());
}

void StandOrDiscardController::Open(const std::vector<model::Card>* selectedCards,
                                    std::function<void(bool stand)> onDiscardRequested) {
  // Only the pointer is kept, so cards selected or dropped after this call still count when the
  // discard is sent. The started event below gets the selection as it stands once opened, or an
  // empty list for null.
  selectedCards_ = selectedCards;
  onDiscardRequested_ = std::move(onDiscardRequested);
  Controller::Open([this] {
    model::GameEventsHandler::Instance().OnMyPlayerDiscardStarted(
        selectedCards_ != nullptr ? *selectedCards_ : std::vector<model::Card>());
  });
}

void StandOrDiscardController::OnStandRequested() {
  if (discardCardUiView_ != nullptr) discardCardUiView_->SetLockAndDecisionStateOnButtons(false);
  // A stand ignores whatever is selected and sends no ids.
  SendDiscard(nullptr);
  if (onDiscardRequested_) onDiscardRequested_(true);
}

void StandOrDiscardController::OnDiscardRequested() {
  if (discardCardUiView_ != nullptr) discardCardUiView_->SetLockAndDecisionStateOnButtons(true);
  SendDiscard(selectedCards_);
  if (onDiscardRequested_) onDiscardRequested_(false);
}

void StandOrDiscardController::UpdateDiscardButton(bool pass) {
  if (discardCardUiView_ == nullptr) return;
  discardCardUiView_->UpdateDiscardButton(pass);
  discardCardUiView_->UpdateStandButton(pass);
}

// --- The variant table -------------------------------------------------------------------------

VariantStandOrDiscardController::VariantStandOrDiscardController(
    app::controllers::IControllerListener* listener)
    : StandOrDiscardController(listener),
      variantChangeCardsRuleChecker_(std::make_unique<model::VariantChangeCardsRuleChecker>()) {}

void VariantStandOrDiscardController::LoadView() {
  RequestPanel(app::views::UiViewOperation::CreateVariantDiscardCardUiView,
               [this](tables::IStandOrDiscardUiView& view) {
                 // The cast yields null for a panel without the variant interface; the base class
                 // still works with it, while the glow calls do nothing and both button positions
                 // fall back to kNoButton.
                 variantStandOrDiscardUiView_ = dynamic_cast<tables::IVariantStandOrDiscardUiView*>(&view);
               });
}

void VariantStandOrDiscardController::OnViewUnloaded() {
  variantStandOrDiscardUiView_ = nullptr;
  StandOrDiscardController::OnViewUnloaded();
}

void VariantStandOrDiscardController::SetDeck(model::PlayerDeck* playerDeck) {
  StandOrDiscardController::SetDeck(playerDeck);
  // Decks outside the practice variant give null here, which is expected: the message still works
  // and only the pointing hand is skipped. Clearing the deck with null logs no warning.
  variantPracticeGamePlayer_ = dynamic_cast<IVariantPracticeGamePlayerDeck*>(playerDeck);
  if (playerDeck != nullptr && variantPracticeGamePlayer_ == nullptr) {
    Logger::Warn(
        "[VariantStandOrDiscardController]::SetDeck: This class uses common variants so maybe not found "
        "variant "
        "practice game player deck.\n InvalidCastException for IVariantPracticeGamePlayerDeck.");
  }
}

void VariantStandOrDiscardController::OnOpened() {
  // Each opening starts as if nothing were selected, so a discard press is refused until
  // UpdateDiscardButton(false) arrives. Resetting before the base call means anything that call
  // sets off already sees the cleared flag.
  isCardChangeAvailable_ = false;
  StandOrDiscardController::OnOpened();
}

void VariantStandOrDiscardController::OnClosed() {
  HideNotifications();
  StandOrDiscardController::OnClosed();
}

void VariantStandOrDiscardController::UpdateDiscardButton(bool pass) {
  // pass is true while no card is selected. For example, UpdateDiscardButton(false) allows the
  // next discard and takes a shown message down, whereas true blocks it and leaves the message
  // alone.
  isCardChangeAvailable_ = !pass;
  if (!pass) HideNotifications();
}

void VariantStandOrDiscardController::OnDiscardRequested() {
  if (isCardChangeAvailable_) {
    StandOrDiscardController::OnDiscardRequested();
  } else {
    ShowNotifications();
  }
}

void VariantStandOrDiscardController::ShowNotifications() {
  // Repeated presses while the message is up stop here, before the rule checker is asked again.
  if (isShowedChangesCardsNotifications_) return;
  if (variantChangeCardsRuleChecker_->GetStatus() == model::RuleStatus::NotAvailable) return;
  Logger::Debug("[VariantStandOrDiscardController]::OnShowChangesCardsNotifications");
  // A controller given through SetTopPopupController takes precedence; the shared instance is
  // looked up only at the first showing that needs it, then kept so that hiding reaches the same
  // one.
  if (topPopupController_ == nullptr) topPopupController_ = app::controllers::TopPopupController::Instance();
  if (topPopupController_ != nullptr)
    topPopupController_->TriggerPersistentMessage(
        app::localization::Localization::Localized("top_popup_changes_cards"), false);
  if (variantPracticeGamePlayer_ != nullptr) variantPracticeGamePlayer_->ShowHandOnRecommendedCards();
  isShowedChangesCardsNotifications_ = true;
}

void VariantStandOrDiscardController::HideNotifications() {
  // Callers may hide freely, as nothing happens unless this controller's own message is up; a
  // persistent message raised elsewhere is left alone.
  if (!isShowedChangesCardsNotifications_) return;
  Logger::Debug("[VariantStandOrDiscardController]::OnHideChangesCardsNotifications");
  if (topPopupController_ != nullptr) topPopupController_->HidePersistentMessage();
  if (variantPracticeGamePlayer_ != nullptr) variantPracticeGamePlayer_->HideHandOnRecommendedCards();
  isShowedChangesCardsNotifications_ = false;
}

// With no variant panel, onCompleted is dropped without being run, so a caller must not depend on
// it to continue.
void VariantStandOrDiscardController::PlayGlowEffects(bool infinityLoop, std::function<void()> onCompleted) {
  if (variantStandOrDiscardUiView_ != nullptr)
    variantStandOrDiscardUiView_->PlayGlowEffects(infinityLoop, std::move(onCompleted));
}

void VariantStandOrDiscardController::StopGlowEffects() {
  if (variantStandOrDiscardUiView_ != nullptr) variantStandOrDiscardUiView_->StopGlowEffects();
}

platform::Vector3 VariantStandOrDiscardController::GetRightButtonPos() const {
  return variantStandOrDiscardUiView_ != nullptr ? variantStandOrDiscardUiView_->GetRightButtonPos()
                                                 : kNoButton;
}

platform::Vector3 VariantStandOrDiscardController::GetLeftButtonPos() const {
  return variantStandOrDiscardUiView_ != nullptr ? variantStandOrDiscardUiView_->GetLeftButtonPos()
                                                 : kNoButton;
}

}  // namespace kavrik::game::controllers
