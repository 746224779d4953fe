// VariantPracticeGame: the coached practice table's game. The server deals and plays the rounds as
// for the plain practice table; this adds the coaching on top, keyed by the round id the server
// gives the table (the number that ends its RoundId text) and by my turn within the round (6 minus
// the cards still in my hand): tips in the top tips bar, the game's own pointing hand over the
// keep and change buttons and my trick box, the change button's glow when exactly the recommended
// cards are selected, and, at the end of the round whose id is the practice's total round count,
// the dark overlay with the tutor bubble pointing at the options button.
//
// It hears my player's table events from GameEventsHandler and the server's user info updates
// (round start) and round ends. Clear ends the tips bar, the overlay, the bubble and the hand.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/popups/tips_top_popup_controller.h"
#include "game/controllers/decision_controllers.h"
#include "game/factories/view_factory.h"
#include "game/model/game_events_handler.h"
#include "game/tables/hand_view.h"
#include "net/protocol/hand_messages.h"
#include "tutorial/practice/practice_game.h"
#include "tutorial/views/bubble_views.h"

namespace kavrik::tutorial::practice {

class VariantPracticeGamePlayerDeck;
class VariantPracticeGameTable;

class VariantPracticeGame : public PracticeGame,
                            public virtual game::model::IVariantPracticeGame,
                            public game::model::IGameEventsListener {
 public:
  static constexpr const char* TextBubbleForPracticeGameCompleted =
      "Practice rounds are over. Let\u2019s exit to lobby to CLAIM your rewards.";
  static constexpr const char* TipsHeader = "Tips";

  VariantPracticeGame(std::shared_ptr<game::model::DecksModel> allDecks,
                      std::shared_ptr<VariantPracticeGameTable> variantPracticeGameTable,
                      std::shared_ptr<game::model::Jackpot> jackpot,
                      std::shared_ptr<game::model::GameUsersPositioner> gameUsersPositioner,
                      std::shared_ptr<views::ISmallWomanUiView> smallWomanUiView,
                      std::shared_ptr<game::tables::IHandView> handView,
                      std::shared_ptr<game::tables::IDarkView> darkView,
                      std::shared_ptr<game::controllers::IVariantStandOrDiscardController> variantStandOrDiscardController,
                      std::vector<std::shared_ptr<game::tables::IPlayerUiView>> variantPracticeGamePlayerUiViews,
                      std::shared_ptr<VariantPracticeGamePlayerDeck> variantPracticeGamePlayerDeck);
  ~VariantPracticeGame() override;

  // The round id a RoundId text carries: its last "-" (or other separator) part as a number; -1
  // when there is none.
  static int GetRoundId(const std::string& roundId);
  // My turn within the round: the first card of a five-card hand is turn 1.
  static int GetTurnId(int cardViewsCount) { return 6 - cardViewsCount; }
  // The tip of `key`, or none (there is no tip 20).
  const app::controllers::Tips* FindTips(int key) const;

  void SetUpTable(const net::protocol::TableInfo& tableInfo, const net::protocol::PracticeInfo& practiceInfo,
                  bool isReconnect) override;
  void SetButtonOptionMenuPos(platform::Vector3 position) override;
  void OnPressedInGameOptionMenu() override;
  void Clear() override;

  // My player's table events.
  void OnMyPlayerShowTrumpCard(int cardId) override;
  void OnMyPlayerCheckStarted() override;
  void OnMyPlayerDiscardStarted(const std::vector<game::model::Card>& selectedCards) override;
  void OnMyPlayerShowRecommendedCards(const std::vector<game::model::Card>& recommendedCards) override;
  void OnMyPlayerTurnStarted(const std::vector<game::model::Card>& throwableCards, int cardViewsCount) override;
  void OnMyPlayerThrowCard(const game::model::Card& thrownCard,
                           const std::vector<game::model::Card>& existingCard) override;
  void OnAddedTrick(int tablePosition) override;
  void OnStartedKavrikAnimation() override;
  void OnFinishedJackpotWinAnimation(const game::model::JackpotAnimationData& jackpotAnimationData) override;
  void OnPressedKeepMyCardsButton(bool isUserTrigger) override;
  void OnPressedChangeCardsButton(bool isUserTrigger) override;
  void OnPressedFoldButton(bool isUserTrigger) override;
  void OnUpdateSelectedCards(const std::vector<game::model::Card>& selectedCards) override;
  void OnTableThrownCardsCount(int thrownCardsCount) override;
  void Dispose() override { _disposedGameEvents = true; }

  // The server's round start and round end.
  void OnRoundStart(const std::shared_ptr<net::protocol::UserInfoUpdateResponse>& response);
  void OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  void OnShowPracticeGameEndState();
  void OnHidePracticeGameEndState();

  int CurrentRoundId() const { return _currentRoundId; }
  int CurrentTurnId() const { return _currentTurnId; }
  bool WillCompletePracticeGame() const { return _willCompletePracticeGame; }

 private:
  void FillTipsMap();
  bool InCoachedRounds() const;
  void TriggerTips(int key);
  void WillCompletePracticeGame(const net::protocol::TableInfo& tableInfo);
  void OnStartFirstCheckOrFoldFlow();
  // The game's hand moves endlessly between anchor + baseMargin and anchor + targetMargin.
  void DragHand(platform::Vector3 anchor, platform::Vector3 baseMargin, platform::Vector3 targetMargin, float angle);
  void OnShowHandOnStandButton();
  void OnShowHandAndDiscardButtonGlowEffect();
  void OnShowHandForTrickBox();
  void OnHideHandForTrickBox();
  void StopCoachingOfTheExchange();
  void HideHand();
  void OnRoundCountDown(int count);
  std::shared_ptr<game::tables::IPlayerUiView> GetMyPlayerUiView() const;

  std::shared_ptr<VariantPracticeGameTable> _variantPracticeGameTable;
  std::shared_ptr<views::ISmallWomanUiView> _smallWomanUiView;
  std::shared_ptr<game::tables::IHandView> _handView;
  std::shared_ptr<game::tables::IDarkView> _darkView;
  std::shared_ptr<game::controllers::IVariantStandOrDiscardController> _variantStandOrDiscardController;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> _variantPracticeGamePlayerUiViews;
  std::weak_ptr<VariantPracticeGamePlayerDeck> _variantPracticeGamePlayerDeck;
  std::optional<net::protocol::PracticeInfo> _practiceInfo;  // none before the table is set up
  bool _willCompletePracticeGame = false;
  platform::Vector3 _posButtonOptionMenu{};
  const platform::Vector3 _handViewMarginForButtonOptionMenu{6.0F, 0.0F, 0.0F};
  bool _disposedGameEvents = false;
  int _currentRoundId = -1;
  int _currentTurnId = 0;
  std::optional<std::vector<game::model::Card>> _recommendedCards;
  std::optional<std::vector<game::model::Card>> _selectedCards;
  bool _checkTipsConditionFor5Rounds = false;
  std::map<int, app::controllers::Tips> _tipsMap;
  const platform::Vector3 _btnBasePosMargin{-3.0F, 15.0F, 0.0F};
  const platform::Vector3 _btnTargetPosMargin{-3.0F, 10.0F, 0.0F};
  const platform::Vector3 _trickBoxBaseMargin{-15.0F, -2.0F, 0.0F};
  const platform::Vector3 _trickBoxTargetMargin{-10.0F, -2.0F, 0.0F};
  core::SubscriptionToken roundCountDownToken_{};
  bool cleared_ = false;
};

}  // namespace kavrik::tutorial::practice
