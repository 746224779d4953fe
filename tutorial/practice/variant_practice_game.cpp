/*
 * Coaches the player through the first five rounds of a practice table with numbered tips, a
 * pointing hand and button glow, then closes the practice with a speech bubble over a dark layer.
 * A round start sets currentRoundId_ and each own turn sets currentTurnId_; the event handlers
 * combine the two to pick a tip from the map filled at construction. During the card exchange the
 * recommended and the selected cards are compared to steer the hand and the glow. The round that
 * matches the practice's total round count arms the end state, which its round end then shows.
 */
#include "tutorial/practice/variant_practice_game.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app/reporting/logger.h"
#include "app/util/string_extensions.h"
#include "core/text/format.h"
#include "game/model/game_services.h"
#include "net/socket/game_service.h"
#include "tutorial/practice/variant_practice_game_player_deck.h"
#include "tutorial/practice/variant_practice_game_table.h"

namespace kavrik::tutorial::practice {

namespace {

using app::controllers::Tips;
using app::controllers::TipsTopPopupController;
using app::reporting::Logger;
using game::model::Card;
using game::model::CardType;
using net::socket::GameService;

constexpr float kButtonHandAngle = 147.0F;
constexpr float kTrickBoxHandAngle = 236.0F;
// Duration handed to the hand's drag movement between its two end points.
constexpr float kHandLegSeconds = 1.5F;
constexpr float kHandScale = 11.0F;
constexpr float kOptionsHandScale = 10.0F;

// The same cards, in any order.
bool SameCards(const std::vector<Card>& selected, const std::vector<Card>& recommended) {
  // With recommended 6 of clubs and 2 of spades, selecting only the 6 fails here (1 against 2);
  // adding the 2 in either order matches. The size check is needed because the search below looks
  // only from selected to recommended.
  if (selected.size() != recommended.size()) return false;
  return std::all_of(selected.begin(), selected.end(), [&](const Card& card) {
    return std::find(recommended.begin(), recommended.end(), card) != recommended.end();
  });
}

std::string Describe(platform::Vector3 v) { return core::Format("({0}, {1}, {2})", v.x, v.y, v.z); }

}  // namespace

// The table is passed to the base as a copy and moved into the member afterwards, which works
// because the base is initialized first. The local seat is kept as a weak reference, so each use
// has to lock it and cope with a seat that is gone.
VariantPracticeGame::VariantPracticeGame(
    std::shared_ptr<game::model::DecksModel> allDecks,
    std::shared_ptr<VariantPracticeGameTable> variantPracticeGameTable,
    std::shared_ptr<game::model::Jackpot> jackpot,
    std::shared_ptr<game::model::GameUsersPositioner> gameUsersPositioner,
    std::shared_ptr<views::ISmallWomanUiView> smallWomanUiView,
    std::shared_ptr<game::tables::IHandView> handView, std::shared_ptr<game::tables::IDarkView> darkView,
    std::shared_ptr<game::controllers::IVariantStandOrDiscardController> variantStandOrDiscardController,
    std::vector<std::shared_ptr<game::tables::IPlayerUiView>> variantPracticeGamePlayerUiViews,
    const std::shared_ptr<VariantPracticeGamePlayerDeck>& variantPracticeGamePlayerDeck)
    : PracticeGame(std::move(allDecks), variantPracticeGameTable, std::move(jackpot),
                   std::move(gameUsersPositioner)),
      variantPracticeGameTable_(std::move(variantPracticeGameTable)),
      smallWomanUiView_(std::move(smallWomanUiView)),
      handView_(std::move(handView)),
      darkView_(std::move(darkView)),
      variantStandOrDiscardController_(std::move(variantStandOrDiscardController)),
      variantPracticeGamePlayerUiViews_(std::move(variantPracticeGamePlayerUiViews)),
      variantPracticeGamePlayerDeck_(variantPracticeGamePlayerDeck) {
  if (darkView_) {
    // The dark layer belongs to the end of the practice, so it starts hidden. Closing it takes the
    // same path as pressing the option menu.
    darkView_->Hide();
    darkView_->SetOnClose([this] { OnHidePracticeGameEndState(); });
  }
  if (variantPracticeGameTable_) {
    // The token is needed to unsubscribe in the destructor; its value 0 there means that no
    // subscription was made.
    roundCountDownToken_ =
        variantPracticeGameTable_->RoundCountDown().Subscribe([this](int count) { OnRoundCountDown(count); });
  }
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &VariantPracticeGame::OnRoundStart);
  service.RegisterForResponse(this, &VariantPracticeGame::OnRoundEnd);
  game::model::GameEventsHandler::Instance().Register(this);
  FillTipsMap();
}

VariantPracticeGame::~VariantPracticeGame() {
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &VariantPracticeGame::OnRoundStart);
  service.UnregisterForResponse(this, &VariantPracticeGame::OnRoundEnd);
  // Clear may already have unregistered the game events, and disposedGameEvents_ keeps that from
  // happening twice.
  if (!disposedGameEvents_) game::model::GameEventsHandler::Instance().UnRegister(this);
  if (variantPracticeGameTable_ && roundCountDownToken_ != 0)
    variantPracticeGameTable_->RoundCountDown().Unsubscribe(roundCountDownToken_);
}

// The keys are the only link between these texts and the handlers that trigger them, so a
// renumbering has to be made in both places. Several texts name exact cards, such as the 6 of
// clubs and 2 of spades in tip 3, and are right only while the round they are shown in deals those
// cards.
void VariantPracticeGame::FillTipsMap() {
  const auto add = [this](int key, std::string text, float seconds, std::function<void()> onShowed = {}) {
    // emplace keeps the first entry for a key, so adding a number a second time would change
    // nothing.
    tipsMap_.emplace(key, Tips(std::move(text), seconds, TipsHeader, std::move(onShowed)));
  };
  // The callback carries the opening on: it opens the check-or-fold choice and triggers tip 2.
  add(1, "Last card dealt face up indicates the trump suit.", 3.5F,
      [this] { OnStartFirstCheckOrFoldFlow(); });
  add(2,
      "Wow, you have a strong hand with 3 trump cards A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, "
      "J<sprite=\"spritesheet_card_icons\" name=\"diamond\">, Q<sprite=\"spritesheet_card_icons\" "
      "name=\"diamond\">.\n"
      " It's better to press <color=#40EF33>CHECK</color> button!",
      25.0F);
  add(3,
      "You should tap on 6<sprite=\"spritesheet_card_icons\" name=\"clubs\"> and "
      "2<sprite=\"spritesheet_card_icons\" "
      "name=\"spades\"> cards to change because they\n are low non-trump cards.",
      11.0F);
  add(4, "You must follow suits if <b>possible</b>.", 5.0F);
  add(5, "CARD RANK: ACE is the highest and 2 being the lowest.", 5.5F);
  add(6, "A <b>TRICK</b> is completed when all players play a card.", 10.0F);
  // The callback takes away the hand that OnAddedTrick points at the trick box along with this
  // tip.
  add(7, "Here you go! You won your <b>first trick</b>.", 5.5F, [this] { OnHideHandForTrickBox(); });
  add(8, "YOU ARE THE WINNER\nPlayer with the most tricks is the winner and takes all the pot.", 7.0F);
  add(9,
      "You have a great hand with 3 trump cards A<sprite=\"spritesheet_card_icons\" name=\"clubs\">, "
      "Q<sprite=\"spritesheet_card_icons\" name=\"clubs\">, J<sprite=\"spritesheet_card_icons\" "
      "name=\"clubs\"> and\n"
      " a high non trump card A<sprite=\"spritesheet_card_icons\" name=\"spades\">.",
      25.0F);
  add(10, "You should CHANGE 3<sprite=\"spritesheet_card_icons\" name=\"diamond\">.", 4.0F);
  add(11,
      "You must play a trump card (if possible) when you have <b><color=red>no on-suit cards</color></b>.",
      8.0F);
  add(12, "CARD RANK: Trump suit outranks all other suits.", 6.0F);
  add(13,
      "If a player didn't win any trick, they go<sprite=\"spritesheet_tutorial_icons\" name=\"kavrik\">and "
      "must "
      "match the pot.",
      5.5F);
  add(14, "You have <b>5 trump cards</b> let's KEEP them all!", 5.0F);
  add(15, "You just hit the JACKPOT because you won 5 tricks in a round!", 4.5F);
  add(16, "You hit the JACKPOT again since you are the dealer and\n the last card dealt is Ace.", 5.5F);
  add(17,
      "You must always play to win the trick if possible.\nYou must discard your beating card "
      "Q<sprite=\"spritesheet_card_icons\" name=\"clubs\">.",
      9.0F);
  add(18,
      "If you are not able to beat the card played, you still must follow\n the suit (if possible) but you "
      "can "
      "discard your lowest card.",
      13.0F);
  add(19, "If the led suit cannot be followed or trump card is played, led suited card will win the trick.",
      11.0F);
  add(21,
      "Your hand was pretty great. It's okay though. You can press CHECK button and play at the next round.",
      10.0F);
  add(22, "There is no need to select any of your cards if you want to keep them.", 8.0F);
  add(23,
      "You decided not to change any cards. It's okay you can change at the next round. We still have a "
      "great "
      "hand.",
      10.0F);
}

int VariantPracticeGame::GetRoundId(const std::string& roundId) {
  return app::StringExtensions::GetRoundId(roundId);
}

// Null for a key without an entry. The pointer refers into tipsMap_, so it holds only as long as
// that entry stays in the map.
const Tips* VariantPracticeGame::FindTips(int key) const {
  const auto found = tipsMap_.find(key);
  return found == tipsMap_.end() ? nullptr : &found->second;
}

// An unknown key or a missing popup controller shows nothing. In that case the tip's callback is
// not started from here either.
void VariantPracticeGame::TriggerTips(int key) {
  const Tips* tips = FindTips(key);
  if (tips == nullptr) return;
  if (const auto controller = TipsTopPopupController::Instance()) controller->TriggerMessage(*tips);
}

void VariantPracticeGame::SetUpTable(const net::protocol::TableInfo& tableInfo,
                                     const net::protocol::PracticeInfo& practiceInfo, bool isReconnect) {
  // Kept before the base sets the table up, so the total round count is already in place for
  // anything that call sets off. WillCompletePracticeGame reads it at each round start.
  practiceInfo_ = practiceInfo;
  PracticeGame::SetUpTable(tableInfo, practiceInfo, isReconnect);
}

void VariantPracticeGame::SetButtonOptionMenuPos(platform::Vector3 position) {
  // The end state points the hand here, so the position has to be set before the practice's last
  // round ends.
  posButtonOptionMenu_ = position;
  Logger::Debug("[VariantPracticeGame]::SetButtonOptionMenuPos: {0}", Describe(position));
}

void VariantPracticeGame::OnPressedInGameOptionMenu() { OnHidePracticeGameEndState(); }

// --- Rounds and turns ---------------------------------------------------------------------------

void VariantPracticeGame::OnRoundStart(
    const std::shared_ptr<net::protocol::UserInfoUpdateResponse>& response) {
  // A failed response or one without table info leaves the current round and the end-state flag as
  // they were.
  if (response == nullptr || !response->Success() || !response->TableInfo) return;
  WillCompletePracticeGame(*response->TableInfo);
}

void VariantPracticeGame::WillCompletePracticeGame(const net::protocol::TableInfo& tableInfo) {
  currentRoundId_ = GetRoundId(tableInfo.RoundId.value_or(std::string()));
  // If the total is 5, round 4 gives false and round 5 true. Without practice info the result is
  // false and the end state is not shown.
  willCompletePracticeGame_ =
      practiceInfo_.has_value() && currentRoundId_ == practiceInfo_->FirstTimeUserTotalRoundCount();
  Logger::Debug("[VariantPracticeGame]::WillCompletePracticeGame: {0} - Result={1}", currentRoundId_,
                willCompletePracticeGame_);
}

void VariantPracticeGame::OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  // Called for every successful round end; the flag set at the round start decides whether
  // anything is shown.
  OnShowPracticeGameEndState();
}

void VariantPracticeGame::OnMyPlayerShowTrumpCard(int /*cardId*/) {
  if (currentRoundId_ != 1) return;
  // The seat is put into its first check-or-fold flow before tip 1 goes out, because that tip's
  // callback is what opens the choice and ends the flow.
  if (const auto seat = variantPracticeGamePlayerDeck_.lock()) seat->SetFirstCheckOrFoldFlow(true);
  TriggerTips(1);
}

void VariantPracticeGame::OnStartFirstCheckOrFoldFlow() {
  const auto seat = variantPracticeGamePlayerDeck_.lock();
  // The choice is opened while the seat's flow flag is still set; the flag is lowered last, after
  // tip 2 has been triggered.
  if (seat) seat->OpenCheckOrFoldController();
  TriggerTips(2);
  if (seat) seat->SetFirstCheckOrFoldFlow(false);
}

void VariantPracticeGame::OnMyPlayerCheckStarted() {
  if (currentRoundId_ == 2) TriggerTips(9);
}

void VariantPracticeGame::OnMyPlayerDiscardStarted(const std::vector<Card>& /*selectedCards*/) {
  // Round 3 is the one where all cards are to be kept, so the hand points at the left button right
  // away instead of waiting for a selection. Later rounds get no tip at this step.
  switch (currentRoundId_) {
    case 1: TriggerTips(3); break;
    case 2: TriggerTips(10); break;
    case 3:
      TriggerTips(14);
      OnShowHandOnStandButton();
      break;
    default: break;
  }
}

void VariantPracticeGame::OnMyPlayerShowRecommendedCards(const std::vector<Card>& recommendedCards) {
  // The event has no "no list": an empty one carries no recommendation and keeps the last.
  if (recommendedCards.empty()) return;
  // As no empty list is stored, an empty selection cannot count as a match in
  // OnUpdateSelectedCards.
  recommendedCards_ = recommendedCards;
}

void VariantPracticeGame::OnMyPlayerTurnStarted(const std::vector<Card>& /*throwableCards*/,
                                                int cardViewsCount) {
  // Stored first, because the handlers for thrown cards and added tricks rely on the turn set
  // here.
  currentTurnId_ = GetTurnId(cardViewsCount);
  const int round = currentRoundId_;
  const int turn = currentTurnId_;
  // Round and turn together choose the tip: round 2, turn 1 gives tip 11, while round 2, turn 2
  // gives none.
  if (round == 1 && turn == 1)
    TriggerTips(4);
  else if (round == 1 && turn == 2)
    TriggerTips(6);
  else if (round == 2 && turn == 1)
    TriggerTips(11);
  else if (round == 4 && turn == 1)
    TriggerTips(17);
  else if (round == 5 && turn == 1)
    TriggerTips(18);
}

void VariantPracticeGame::OnMyPlayerThrowCard(const Card& thrownCard, const std::vector<Card>& existingCard) {
  const int round = currentRoundId_;
  const int turn = currentTurnId_;
  // The first match wins. Tip 12 needs a club thrown in the first turn of round 2; another suit
  // there shows nothing.
  if (round == 1 && turn == 1) {
    TriggerTips(5);
  } else if (round == 2 && turn == 1 && thrownCard.Type() == CardType::Clubs) {
    TriggerTips(12);
  } else if (round == 5 && thrownCard.Type() == CardType::Diamonds &&
             std::none_of(existingCard.begin(), existingCard.end(),
                          [](const Card& card) { return card.Type() == CardType::Diamonds; })) {
    // Only arms tip 19: a diamond was thrown in round 5 and existingCard holds no other. The tip
    // waits until enough cards lie on the table.
    checkTipsConditionFor5Rounds_ = true;
  }
}

void VariantPracticeGame::OnTableThrownCardsCount(int thrownCardsCount) {
  // Fires when the third card of a trick is down, but not in turn 5. Clearing the flag makes the
  // tip appear once for each time it was armed.
  if (checkTipsConditionFor5Rounds_ && thrownCardsCount == 3 && currentRoundId_ == 5 && currentTurnId_ != 5) {
    TriggerTips(19);
    checkTipsConditionFor5Rounds_ = false;
  }
}

void VariantPracticeGame::OnAddedTrick(int /*tablePosition*/) {
  if (currentRoundId_ != 1) return;
  // The fifth trick of round 1 brings the winner's tip. The second brings tip 7 with the hand at
  // the trick box, and that tip's callback hides the hand again.
  if (currentTurnId_ == 5) {
    TriggerTips(8);
  } else if (currentTurnId_ == 2) {
    TriggerTips(7);
    OnShowHandForTrickBox();
  }
}

void VariantPracticeGame::OnStartedKavrikAnimation() {
  if (currentRoundId_ == 2) TriggerTips(13);
}

void VariantPracticeGame::OnFinishedJackpotWinAnimation(const game::model::JackpotAnimationData& data) {
  // The jackpot tips speak to the local player, so an opponent's win shows none.
  if (data.WinnerPlayerOpponent) return;
  if (currentRoundId_ == 3)
    TriggerTips(15);
  else if (currentRoundId_ == 4)
    TriggerTips(16);
}

void VariantPracticeGame::OnPressedKeepMyCardsButton(bool /*isUserTrigger*/) {
  const int round = currentRoundId_;
  // Rounds 1, 2 and 4 call for a change of cards, so keeping them gets tip 23. In rounds 3 and 5
  // keeping is fine, and tip 22 appears only if cards were selected: two selected cards trigger
  // it, an empty selection does not.
  if (round == 1 || round == 2 || round == 4) {
    TriggerTips(23);
  } else if ((round == 3 || round == 5) && selectedCards_.has_value() && !selectedCards_->empty()) {
    TriggerTips(22);
  }
  // Has to come last, since it resets selectedCards_, which the check above reads.
  StopCoachingOfTheExchange();
}

void VariantPracticeGame::OnPressedChangeCardsButton(bool /*isUserTrigger*/) { StopCoachingOfTheExchange(); }

// The practice's first five rounds; a round id that could not be read (-1) is none of them.
bool VariantPracticeGame::InCoachedRounds() const { return currentRoundId_ >= 1 && currentRoundId_ <= 5; }

void VariantPracticeGame::OnPressedFoldButton(bool /*isUserTrigger*/) {
  if (InCoachedRounds()) TriggerTips(21);
}

void VariantPracticeGame::OnUpdateSelectedCards(const std::vector<Card>& selectedCards) {
  if (!InCoachedRounds()) return;
  // Stored even when no recommendation is known yet, because the keep button looks at the
  // selection on its own.
  selectedCards_ = selectedCards;
  if (!recommendedCards_.has_value()) return;
  if (SameCards(*selectedCards_, *recommendedCards_)) {
    // On a match the hand points at the right button and the buttons glow. Any change that breaks
    // the match takes the other branch and removes both.
    OnShowHandAndDiscardButtonGlowEffect();
    if (variantStandOrDiscardController_) variantStandOrDiscardController_->PlayGlowEffects(true, {});
  } else {
    if (variantStandOrDiscardController_) variantStandOrDiscardController_->StopGlowEffects();
    HideHand();
  }
}

// Ends the coaching of one exchange. Dropping both lists keeps this round's recommendation from
// being compared with a selection made in the next.
void VariantPracticeGame::StopCoachingOfTheExchange() {
  HideHand();
  if (variantStandOrDiscardController_) variantStandOrDiscardController_->StopGlowEffects();
  selectedCards_.reset();
  recommendedCards_.reset();
}

// --- The pointing hand ------------------------------------------------------------------------

void VariantPracticeGame::DragHand(platform::Vector3 anchor, platform::Vector3 baseMargin,
                                   platform::Vector3 targetMargin, float angle) {
  if (!handView_) return;
  // Both end points are offsets from the same anchor, so the hand follows wherever the button or
  // box is. Yoyo sends it back and forth between them.
  handView_->SetDragPosition(anchor + baseMargin, anchor + targetMargin, angle, kHandLegSeconds,
                             platform::LoopType::Yoyo);
  handView_->SetScale(kHandScale);
  handView_->Show(game::tables::HandAnimType::None);
}

void VariantPracticeGame::OnShowHandOnStandButton() {
  if (!variantStandOrDiscardController_) return;
  DragHand(variantStandOrDiscardController_->GetLeftButtonPos(), btnBasePosMargin_, btnTargetPosMargin_,
           kButtonHandAngle);
}

void VariantPracticeGame::OnShowHandAndDiscardButtonGlowEffect() {
  if (!variantStandOrDiscardController_) return;
  DragHand(variantStandOrDiscardController_->GetRightButtonPos(), btnBasePosMargin_, btnTargetPosMargin_,
           kButtonHandAngle);
}

void VariantPracticeGame::OnShowHandForTrickBox() {
  // Without a view for the local player there is no anchor, and the hand is not shown.
  if (const auto seat = GetMyPlayerUiView())
    DragHand(seat->GetTrickBoxPosition(), trickBoxBaseMargin_, trickBoxTargetMargin_, kTrickBoxHandAngle);
}

void VariantPracticeGame::OnHideHandForTrickBox() { HideHand(); }

void VariantPracticeGame::HideHand() {
  if (handView_) handView_->Hide();
}

// Searches the seats by user id on each call and returns null when none matches. A standard
// exception during the search is logged and also ends in null, so it does not reach the game event
// that asked.
std::shared_ptr<game::tables::IPlayerUiView> VariantPracticeGame::GetMyPlayerUiView() const {
  try {
    const std::int64_t me = game::model::GameServices::Instance().MyUserId();
    for (const auto& seat : variantPracticeGamePlayerUiViews_)
      if (seat && seat->GetUserId() == me) return seat;
  } catch (const std::exception& e) {
    Logger::Error(std::string("[VariantPracticeGame]::GetMyPlayerUiView: ") + e.what());
  }
  return nullptr;
}

// --- The end of the practice ------------------------------------------------------------------

void VariantPracticeGame::OnShowPracticeGameEndState() {
  if (!willCompletePracticeGame_) return;
  // Cleared at once, so a second round-end message does not open the bubble again; the next round
  // start works the flag out anew.
  willCompletePracticeGame_ = false;
  Logger::Debug("[VariantPracticeGame]::OnShowPracticeGameEndState");
  if (darkView_) darkView_->Show();
  if (!smallWomanUiView_) return;
  smallWomanUiView_->HideButtons(views::ButtonType::All);
  // The hand is shown from the bubble's callback rather than here, and the menu position is read
  // at that moment. Without the bubble view, only the dark layer appears.
  smallWomanUiView_->Open(TextBubbleForPracticeGameCompleted, [this] {
    if (!handView_) return;
    handView_->SetPosition(posButtonOptionMenu_ + handViewMarginForButtonOptionMenu_);
    handView_->SetScale(kOptionsHandScale);
    handView_->Show(game::tables::HandAnimType::Pressed);
  });
}

void VariantPracticeGame::OnHidePracticeGameEndState() {
  // Several paths lead here: the dark layer's close, the option menu and the countdown, which also
  // runs in ordinary rounds. The state check lets them pass only while the bubble is open; without
  // it they would hide a hand that is still coaching.
  if (!smallWomanUiView_ || smallWomanUiView_->GetBubbleState() != views::BubbleState::Opened) return;
  Logger::Debug("[VariantPracticeGame]::OnHidePracticeGameEndState");
  if (darkView_) darkView_->Hide();
  smallWomanUiView_->Close({});
  HideHand();
}

void VariantPracticeGame::OnRoundCountDown(int count) {
  // Counts of 3 and 2 leave the end state up; 1 or lower closes it before the next round begins.
  if (count <= 1) OnHidePracticeGameEndState();
}

void VariantPracticeGame::Clear() {
  // Repeated calls do nothing, so the views and the base are cleared once.
  if (cleared_) return;
  cleared_ = true;
  // The popup is a shared instance that this game does not own, and tips 1 and 7 carry callbacks
  // that capture this object, so the tips are ended first.
  if (const auto tips = TipsTopPopupController::Instance()) tips->Terminate();
  if (!disposedGameEvents_) {
    game::model::GameEventsHandler::Instance().UnRegister(this);
    // Tells the destructor that the game events are already unregistered.
    disposedGameEvents_ = true;
  }
  if (darkView_) darkView_->Clear();
  if (smallWomanUiView_) smallWomanUiView_->Clear();
  if (handView_) handView_->Clear();
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &VariantPracticeGame::OnRoundStart);
  service.UnregisterForResponse(this, &VariantPracticeGame::OnRoundEnd);
  // The base is cleared last, after this class has let go of its own views and listeners.
  PracticeGame::Clear();
}

}  // namespace kavrik::tutorial::practice
