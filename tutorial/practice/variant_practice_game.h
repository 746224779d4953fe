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

  VariantPracticeGame(
      std::shared_ptr<game::model::DecksModel> allDecks,
      std::shared_ptr<VariantPracticeGameTable> variantPracticeGameTable,
      std::shared_ptr<game::model::Jackpot> jackpot,
      std::shared_ptr<game::model::GameUsersPositioner> gameUsersPositioner,
      std::shared_ptr<views::ISmallWomanUiView> smallWomanUiView,
      std::shared_ptr<game::tables::IHandView> handView, std::shared_ptr<game::tables::IDarkView> darkView,
      std::shared_ptr<game::controllers::IVariantStandOrDiscardController> variantStandOrDiscardController,
      std::vector<std::shared_ptr<game::tables::IPlayerUiView>> variantPracticeGamePlayerUiViews,
      const std::shared_ptr<VariantPracticeGamePlayerDeck>& variantPracticeGamePlayerDeck);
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
  void OnMyPlayerTurnStarted(const std::vector<game::model::Card>& throwableCards,
                             int cardViewsCount) override;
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
  void Dispose() override { disposedGameEvents_ = true; }

  // The server's round start and round end.
  void OnRoundStart(const std::shared_ptr<net::protocol::UserInfoUpdateResponse>& response);
  void OnRoundEnd(const std::shared_ptr<net::protocol::RoundEndResponse>& response);
  void OnShowPracticeGameEndState();
  void OnHidePracticeGameEndState();

  int CurrentRoundId() const { return currentRoundId_; }
  int CurrentTurnId() const { return currentTurnId_; }
  bool WillCompletePracticeGame() const { return willCompletePracticeGame_; }

 private:
  void FillTipsMap();
  bool InCoachedRounds() const;
  void TriggerTips(int key);
  void WillCompletePracticeGame(const net::protocol::TableInfo& tableInfo);
  void OnStartFirstCheckOrFoldFlow();
  // The game's hand moves endlessly between anchor + baseMargin and anchor + targetMargin.
  void DragHand(platform::Vector3 anchor, platform::Vector3 baseMargin, platform::Vector3 targetMargin,
                float angle);
  void OnShowHandOnStandButton();
  void OnShowHandAndDiscardButtonGlowEffect();
  void OnShowHandForTrickBox();
  void OnHideHandForTrickBox();
  void StopCoachingOfTheExchange();
  void HideHand();
  void OnRoundCountDown(int count);
  std::shared_ptr<game::tables::IPlayerUiView> GetMyPlayerUiView() const;

  std::shared_ptr<VariantPracticeGameTable> variantPracticeGameTable_;
  std::shared_ptr<views::ISmallWomanUiView> smallWomanUiView_;
  std::shared_ptr<game::tables::IHandView> handView_;
  std::shared_ptr<game::tables::IDarkView> darkView_;
  std::shared_ptr<game::controllers::IVariantStandOrDiscardController> variantStandOrDiscardController_;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> variantPracticeGamePlayerUiViews_;
  std::weak_ptr<VariantPracticeGamePlayerDeck> variantPracticeGamePlayerDeck_;
  std::optional<net::protocol::PracticeInfo> practiceInfo_;  // none before the table is set up
  bool willCompletePracticeGame_ = false;
  platform::Vector3 posButtonOptionMenu_{};
  const platform::Vector3 handViewMarginForButtonOptionMenu_{6.0F, 0.0F, 0.0F};
  bool disposedGameEvents_ = false;
  int currentRoundId_ = -1;
  int currentTurnId_ = 0;
  std::optional<std::vector<game::model::Card>> recommendedCards_;
  std::optional<std::vector<game::model::Card>> selectedCards_;
  bool checkTipsConditionFor5Rounds_ = false;
  std::map<int, app::controllers::Tips> tipsMap_;
  const platform::Vector3 btnBasePosMargin_{-3.0F, 15.0F, 0.0F};
  const platform::Vector3 btnTargetPosMargin_{-3.0F, 10.0F, 0.0F};
  const platform::Vector3 trickBoxBaseMargin_{-15.0F, -2.0F, 0.0F};
  const platform::Vector3 trickBoxTargetMargin_{-10.0F, -2.0F, 0.0F};
  core::SubscriptionToken roundCountDownToken_{};
  bool cleared_ = false;
};

}  // namespace kavrik::tutorial::practice
