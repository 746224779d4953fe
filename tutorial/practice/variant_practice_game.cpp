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
constexpr float kHandLegSeconds = 1.5F;
constexpr float kHandScale = 11.0F;
constexpr float kOptionsHandScale = 10.0F;

// The same cards, in any order.
bool SameCards(const std::vector<Card>& selected, const std::vector<Card>& recommended) {
  if (selected.size() != recommended.size()) return false;
  return std::all_of(selected.begin(), selected.end(), [&](const Card& card) {
    return std::find(recommended.begin(), recommended.end(), card) != recommended.end();
  });
}

std::string Describe(platform::Vector3 v) { return core::Format("({0}, {1}, {2})", v.x, v.y, v.z); }

}  // namespace

VariantPracticeGame::VariantPracticeGame(
    std::shared_ptr<game::model::DecksModel> allDecks, std::shared_ptr<VariantPracticeGameTable> variantPracticeGameTable,
    std::shared_ptr<game::model::Jackpot> jackpot, std::shared_ptr<game::model::GameUsersPositioner> gameUsersPositioner,
    std::shared_ptr<views::ISmallWomanUiView> smallWomanUiView, std::shared_ptr<game::tables::IHandView> handView,
    std::shared_ptr<game::tables::IDarkView> darkView,
    std::shared_ptr<game::controllers::IVariantStandOrDiscardController> variantStandOrDiscardController,
    std::vector<std::shared_ptr<game::tables::IPlayerUiView>> variantPracticeGamePlayerUiViews,
    std::shared_ptr<VariantPracticeGamePlayerDeck> variantPracticeGamePlayerDeck)
    : PracticeGame(std::move(allDecks), variantPracticeGameTable, std::move(jackpot), std::move(gameUsersPositioner)),
      _variantPracticeGameTable(std::move(variantPracticeGameTable)),
      _smallWomanUiView(std::move(smallWomanUiView)),
      _handView(std::move(handView)),
      _darkView(std::move(darkView)),
      _variantStandOrDiscardController(std::move(variantStandOrDiscardController)),
      _variantPracticeGamePlayerUiViews(std::move(variantPracticeGamePlayerUiViews)),
      _variantPracticeGamePlayerDeck(variantPracticeGamePlayerDeck) {
  if (_darkView) {
    _darkView->Hide();
    _darkView->SetOnClose([this] { OnHidePracticeGameEndState(); });
  }
  if (_variantPracticeGameTable) {
    roundCountDownToken_ = _variantPracticeGameTable->RoundCountDown().Subscribe([this](int count) { OnRoundCountDown(count); });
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
  if (!_disposedGameEvents) game::model::GameEventsHandler::Instance().UnRegister(this);
  if (_variantPracticeGameTable && roundCountDownToken_ != 0)
    _variantPracticeGameTable->RoundCountDown().Unsubscribe(roundCountDownToken_);
}

void VariantPracticeGame::FillTipsMap() {
  const auto add = [this](int key, std::string text, float seconds, std::function<void()> onShowed = {}) {
    _tipsMap.emplace(key, Tips(std::move(text), seconds, TipsHeader, std::move(onShowed)));
  };
  add(1, "Last card dealt face up indicates the trump suit.", 3.5F, [this] { OnStartFirstCheckOrFoldFlow(); });
  add(2,
      "Wow, you have a strong hand with 3 trump cards A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, "
      "J<sprite=\"spritesheet_card_icons\" name=\"diamond\">, Q<sprite=\"spritesheet_card_icons\" name=\"diamond\">.\n"
      " It's better to press <color=#40EF33>CHECK</color> button!",
      25.0F);
  add(3,
      "You should tap on 6<sprite=\"spritesheet_card_icons\" name=\"clubs\"> and 2<sprite=\"spritesheet_card_icons\" "
      "name=\"spades\"> cards to change because they\n are low non-trump cards.",
      11.0F);
  add(4, "You must follow suits if <b>possible</b>.", 5.0F);
  add(5, "CARD RANK: ACE is the highest and 2 being the lowest.", 5.5F);
  add(6, "A <b>TRICK</b> is completed when all players play a card.", 10.0F);
  add(7, "Here you go! You won your <b>first trick</b>.", 5.5F, [this] { OnHideHandForTrickBox(); });
  add(8, "YOU ARE THE WINNER\nPlayer with the most tricks is the winner and takes all the pot.", 7.0F);
  add(9,
      "You have a great hand with 3 trump cards A<sprite=\"spritesheet_card_icons\" name=\"clubs\">, "
      "Q<sprite=\"spritesheet_card_icons\" name=\"clubs\">, J<sprite=\"spritesheet_card_icons\" name=\"clubs\"> and\n"
      " a high non trump card A<sprite=\"spritesheet_card_icons\" name=\"spades\">.",
      25.0F);
  add(10, "You should CHANGE 3<sprite=\"spritesheet_card_icons\" name=\"diamond\">.", 4.0F);
  add(11,
      "You must play a trump card (if possible) when you have <b><color=red>no on-suit cards</color></b>.", 8.0F);
  add(12, "CARD RANK: Trump suit outranks all other suits.", 6.0F);
  add(13,
      "If a player didn't win any trick, they go<sprite=\"spritesheet_tutorial_icons\" name=\"kavrik\">and must "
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
      "If you are not able to beat the card played, you still must follow\n the suit (if possible) but you can "
      "discard your lowest card.",
      13.0F);
  add(19, "If the led suit cannot be followed or trump card is played, led suited card will win the trick.", 11.0F);
  add(21,
      "Your hand was pretty great. It's okay though. You can press CHECK button and play at the next round.", 10.0F);
  add(22, "There is no need to select any of your cards if you want to keep them.", 8.0F);
  add(23,
      "You decided not to change any cards. It's okay you can change at the next round. We still have a great "
      "hand.",
      10.0F);
}

int VariantPracticeGame::GetRoundId(const std::string& roundId) { return app::StringExtensions::GetRoundId(roundId); }

const Tips* VariantPracticeGame::FindTips(int key) const {
  const auto found = _tipsMap.find(key);
  return found == _tipsMap.end() ? nullptr : &found->second;
}

void VariantPracticeGame::TriggerTips(int key) {
  const Tips* tips = FindTips(key);
  if (tips == nullptr) return;
  if (const auto controller = TipsTopPopupController::Instance()) controller->TriggerMessage(*tips);
}

void VariantPracticeGame::SetUpTable(const net::protocol::TableInfo& tableInfo,
                                     const net::protocol::PracticeInfo& practiceInfo, bool isReconnect) {
  _practiceInfo = practiceInfo;
  PracticeGame::SetUpTable(tableInfo, practiceInfo, isReconnect);
}

void VariantPracticeGame::SetButtonOptionMenuPos(platform::Vector3 position) {
  _posButtonOptionMenu = position;
  Logger::Debug("[VariantPracticeGame]::SetButtonOptionMenuPos: {0}", Describe(position));
}

void VariantPracticeGame::OnPressedInGameOptionMenu() { OnHidePracticeGameEndState(); }

// --- Rounds and turns ---------------------------------------------------------------------------

void VariantPracticeGame::OnRoundStart(const std::shared_ptr<net::protocol::UserInfoUpdateResponse>& response) {
  if (response == nullptr || !response->Success() || !response->TableInfo) return;
  WillCompletePracticeGame(*response->TableInfo);
}

void VariantPracticeGame::WillCompletePracticeGame(const net::protocol::TableInfo& tableInfo) {
  _currentRoundId = GetRoundId(tableInfo.RoundId.value_or(std::string()));
  _willCompletePracticeGame =
      _practiceInfo.has_value() && _currentRoundId == _practiceInfo->FirstTimeUserTotalRoundCount();
  Logger::Debug("[VariantPracticeGame]::WillCompletePracticeGame: {0} - Result={1}", _currentRoundId,
                _willCompletePracticeGame);
}

void VariantPracticeGame::OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  OnShowPracticeGameEndState();
}

void VariantPracticeGame::OnMyPlayerShowTrumpCard(int /*cardId*/) {
  if (_currentRoundId != 1) return;
  if (const auto seat = _variantPracticeGamePlayerDeck.lock()) seat->SetFirstCheckOrFoldFlow(true);
  TriggerTips(1);
}

void VariantPracticeGame::OnStartFirstCheckOrFoldFlow() {
  const auto seat = _variantPracticeGamePlayerDeck.lock();
  if (seat) seat->OpenCheckOrFoldController();
  TriggerTips(2);
  if (seat) seat->SetFirstCheckOrFoldFlow(false);
}

void VariantPracticeGame::OnMyPlayerCheckStarted() {
  if (_currentRoundId == 2) TriggerTips(9);
}

void VariantPracticeGame::OnMyPlayerDiscardStarted(const std::vector<Card>& /*selectedCards*/) {
  switch (_currentRoundId) {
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
  _recommendedCards = recommendedCards;
}

void VariantPracticeGame::OnMyPlayerTurnStarted(const std::vector<Card>& /*throwableCards*/, int cardViewsCount) {
  _currentTurnId = GetTurnId(cardViewsCount);
  const int round = _currentRoundId;
  const int turn = _currentTurnId;
  if (round == 1 && turn == 1) TriggerTips(4);
  else if (round == 1 && turn == 2) TriggerTips(6);
  else if (round == 2 && turn == 1) TriggerTips(11);
  else if (round == 4 && turn == 1) TriggerTips(17);
  else if (round == 5 && turn == 1) TriggerTips(18);
}

void VariantPracticeGame::OnMyPlayerThrowCard(const Card& thrownCard, const std::vector<Card>& existingCard) {
  const int round = _currentRoundId;
  const int turn = _currentTurnId;
  if (round == 1 && turn == 1) {
    TriggerTips(5);
  } else if (round == 2 && turn == 1 && thrownCard.Type() == CardType::Clubs) {
    TriggerTips(12);
  } else if (round == 5 && thrownCard.Type() == CardType::Diamonds &&
             std::none_of(existingCard.begin(), existingCard.end(),
                          [](const Card& card) { return card.Type() == CardType::Diamonds; })) {
    _checkTipsConditionFor5Rounds = true;
  }
}

void VariantPracticeGame::OnTableThrownCardsCount(int thrownCardsCount) {
  if (_checkTipsConditionFor5Rounds && thrownCardsCount == 3 && _currentRoundId == 5 && _currentTurnId != 5) {
    TriggerTips(19);
    _checkTipsConditionFor5Rounds = false;
  }
}

void VariantPracticeGame::OnAddedTrick(int /*tablePosition*/) {
  if (_currentRoundId != 1) return;
  if (_currentTurnId == 5) {
    TriggerTips(8);
  } else if (_currentTurnId == 2) {
    TriggerTips(7);
    OnShowHandForTrickBox();
  }
}

void VariantPracticeGame::OnStartedKavrikAnimation() {
  if (_currentRoundId == 2) TriggerTips(13);
}

void VariantPracticeGame::OnFinishedJackpotWinAnimation(const game::model::JackpotAnimationData& data) {
  if (data.WinnerPlayerOpponent) return;
  if (_currentRoundId == 3) TriggerTips(15);
  else if (_currentRoundId == 4) TriggerTips(16);
}

void VariantPracticeGame::OnPressedKeepMyCardsButton(bool /*isUserTrigger*/) {
  const int round = _currentRoundId;
  if (round == 1 || round == 2 || round == 4) {
    TriggerTips(23);
  } else if ((round == 3 || round == 5) && _selectedCards.has_value() && !_selectedCards->empty()) {
    TriggerTips(22);
  }
  StopCoachingOfTheExchange();
}

void VariantPracticeGame::OnPressedChangeCardsButton(bool /*isUserTrigger*/) { StopCoachingOfTheExchange(); }

// The practice's first five rounds; a round id that could not be read (-1) is none of them.
bool VariantPracticeGame::InCoachedRounds() const { return _currentRoundId >= 1 && _currentRoundId <= 5; }

void VariantPracticeGame::OnPressedFoldButton(bool /*isUserTrigger*/) {
  if (InCoachedRounds()) TriggerTips(21);
}

void VariantPracticeGame::OnUpdateSelectedCards(const std::vector<Card>& selectedCards) {
  if (!InCoachedRounds()) return;
  _selectedCards = selectedCards;
  if (!_recommendedCards.has_value()) return;
  if (SameCards(*_selectedCards, *_recommendedCards)) {
    OnShowHandAndDiscardButtonGlowEffect();
    if (_variantStandOrDiscardController) _variantStandOrDiscardController->PlayGlowEffects(true, {});
  } else {
    if (_variantStandOrDiscardController) _variantStandOrDiscardController->StopGlowEffects();
    HideHand();
  }
}

void VariantPracticeGame::StopCoachingOfTheExchange() {
  HideHand();
  if (_variantStandOrDiscardController) _variantStandOrDiscardController->StopGlowEffects();
  _selectedCards.reset();
  _recommendedCards.reset();
}

// --- The pointing hand ------------------------------------------------------------------------

void VariantPracticeGame::DragHand(platform::Vector3 anchor, platform::Vector3 baseMargin,
                                   platform::Vector3 targetMargin, float angle) {
  if (!_handView) return;
  _handView->SetDragPosition(anchor + baseMargin, anchor + targetMargin, angle, kHandLegSeconds,
                             platform::LoopType::Yoyo);
  _handView->SetScale(kHandScale);
  _handView->Show(game::tables::HandAnimType::None);
}

void VariantPracticeGame::OnShowHandOnStandButton() {
  if (!_variantStandOrDiscardController) return;
  DragHand(_variantStandOrDiscardController->GetLeftButtonPos(), _btnBasePosMargin, _btnTargetPosMargin,
           kButtonHandAngle);
}

void VariantPracticeGame::OnShowHandAndDiscardButtonGlowEffect() {
  if (!_variantStandOrDiscardController) return;
  DragHand(_variantStandOrDiscardController->GetRightButtonPos(), _btnBasePosMargin, _btnTargetPosMargin,
           kButtonHandAngle);
}

void VariantPracticeGame::OnShowHandForTrickBox() {
  if (const auto seat = GetMyPlayerUiView())
    DragHand(seat->GetTrickBoxPosition(), _trickBoxBaseMargin, _trickBoxTargetMargin, kTrickBoxHandAngle);
}

void VariantPracticeGame::OnHideHandForTrickBox() { HideHand(); }

void VariantPracticeGame::HideHand() {
  if (_handView) _handView->Hide();
}

std::shared_ptr<game::tables::IPlayerUiView> VariantPracticeGame::GetMyPlayerUiView() const {
  try {
    const std::int64_t me = game::model::GameServices::Instance().MyUserId();
    for (const auto& seat : _variantPracticeGamePlayerUiViews)
      if (seat && seat->GetUserId() == me) return seat;
  } catch (const std::exception& e) {
    Logger::Error(std::string("[VariantPracticeGame]::GetMyPlayerUiView: ") + e.what());
  }
  return nullptr;
}

// --- The end of the practice ------------------------------------------------------------------

void VariantPracticeGame::OnShowPracticeGameEndState() {
  if (!_willCompletePracticeGame) return;
  _willCompletePracticeGame = false;
  Logger::Debug("[VariantPracticeGame]::OnShowPracticeGameEndState");
  if (_darkView) _darkView->Show();
  if (!_smallWomanUiView) return;
  _smallWomanUiView->HideButtons(views::ButtonType::All);
  _smallWomanUiView->Open(TextBubbleForPracticeGameCompleted, [this] {
    if (!_handView) return;
    _handView->SetPosition(_posButtonOptionMenu + _handViewMarginForButtonOptionMenu);
    _handView->SetScale(kOptionsHandScale);
    _handView->Show(game::tables::HandAnimType::Pressed);
  });
}

void VariantPracticeGame::OnHidePracticeGameEndState() {
  if (!_smallWomanUiView || _smallWomanUiView->GetBubbleState() != views::BubbleState::Opened) return;
  Logger::Debug("[VariantPracticeGame]::OnHidePracticeGameEndState");
  if (_darkView) _darkView->Hide();
  _smallWomanUiView->Close({});
  HideHand();
}

void VariantPracticeGame::OnRoundCountDown(int count) {
  if (count <= 1) OnHidePracticeGameEndState();
}

void VariantPracticeGame::Clear() {
  if (cleared_) return;
  cleared_ = true;
  if (const auto tips = TipsTopPopupController::Instance()) tips->Terminate();
  if (!_disposedGameEvents) {
    game::model::GameEventsHandler::Instance().UnRegister(this);
    _disposedGameEvents = true;
  }
  if (_darkView) _darkView->Clear();
  if (_smallWomanUiView) _smallWomanUiView->Clear();
  if (_handView) _handView->Clear();
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &VariantPracticeGame::OnRoundStart);
  service.UnregisterForResponse(this, &VariantPracticeGame::OnRoundEnd);
  PracticeGame::Clear();
}

}  // namespace kavrik::tutorial::practice
