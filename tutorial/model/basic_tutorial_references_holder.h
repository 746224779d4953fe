// BasicTutorialReferencesHolder: the one object through which the tutorial controller and every
// page reach the offline table: the tutor bubbles, the pointing hand, the decks model, the
// tutorial table and its jackpot, the player's deck and seat, the first three opponents' decks
// and seats, and the fixed card lists of the two scripted rounds (ScriptedDeal).
//
// One holder per tutorial, made once the views and the model exist. The controller registers
// itself when it is built and clears the holder once, when it closes; the holder is not reused.
// After Clear the properties still hold their objects, cleared.
//
// Ownership: shares every object it names; the controller is a back-link (the controller owns the
// holder). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/model/decks_model.h"
#include "game/model/jackpot.h"
#include "game/tables/hand_view.h"
#include "tutorial/model/basic_tutorial_animations.h"
#include "tutorial/model/basic_tutorial_player_deck.h"
#include "tutorial/model/basic_tutorial_remote_deck.h"
#include "tutorial/model/basic_tutorial_table.h"
#include "tutorial/model/scripted_deal.h"
#include "tutorial/views/bubble_views.h"
#include "tutorial/views/tutorial_scene_views.h"

namespace kavrik::tutorial::controllers {
class ITutorialController;
}

namespace kavrik::tutorial::model {

class BasicTutorialReferencesHolder {
 public:
  // The pause the pages make after a trick, in seconds.
  static constexpr float WaitForDurationOfTrick = 1.5F;

  BasicTutorialReferencesHolder(std::shared_ptr<views::IBigWomanBubbleUiView> bigWomanBubble,
                                std::shared_ptr<views::ISmallWomanUiView> smallWomanBubble,
                                std::shared_ptr<game::tables::IHandView> handView,
                                std::shared_ptr<game::model::DecksModel> decksModel,
                                const std::shared_ptr<game::model::Table>& table,
                                std::shared_ptr<game::model::Jackpot> jackpot,
                                std::shared_ptr<IBasicTutorialAnimations> basicTutorialAnimations);

  controllers::ITutorialController* BasicTutorialController() const { return tutorialController_; }
  void SetTutorialController(controllers::ITutorialController* controller) {
    tutorialController_ = controller;
  }
  // Clears the decks model (each deck clears itself and the list is emptied), the table, the
  // jackpot, both bubbles and the hand; once: a later Clear does nothing.
  void Clear();

  const std::shared_ptr<views::ISmallWomanUiView>& SmallWomanView() const { return smallWomanView_; }
  const std::shared_ptr<views::IBigWomanBubbleUiView>& BigWomanView() const { return bigWomanView_; }
  const std::shared_ptr<game::tables::IHandView>& HandView() const { return handView_; }
  const std::shared_ptr<game::model::DecksModel>& DecksModel() const { return decksModel_; }
  const std::shared_ptr<BasicTutorialTable>& Table() const { return table_; }
  const std::shared_ptr<game::model::Jackpot>& Jackpot() const { return jackpot_; }
  const std::shared_ptr<IBasicTutorialAnimations>& BasicTutorialAnimations() const { return animations_; }
  const std::shared_ptr<BasicTutorialPlayerDeck>& MyPlayerDeck() const { return myPlayerDeck_; }
  const std::shared_ptr<views::IBasicTutorialPlayerDeckView>& MyPlayerDeckView() const {
    return myPlayerDeckView_;
  }
  const std::shared_ptr<views::IBasicTutorialPlayerUiView>& MyPlayerUiView() const { return myPlayerUiView_; }
  const std::shared_ptr<views::IBasicTutorialPlayerUiView>& OtherPlayer1UiView() const {
    return otherPlayerUiViews_[0];
  }
  const std::shared_ptr<views::IBasicTutorialPlayerUiView>& OtherPlayer2UiView() const {
    return otherPlayerUiViews_[1];
  }
  const std::shared_ptr<views::IBasicTutorialPlayerUiView>& OtherPlayer3UiView() const {
    return otherPlayerUiViews_[2];
  }
  const std::shared_ptr<BasicTutorialRemoteDeck>& RemoteDeck1() const { return remoteDecks_[0]; }
  const std::shared_ptr<BasicTutorialRemoteDeck>& RemoteDeck2() const { return remoteDecks_[1]; }
  const std::shared_ptr<BasicTutorialRemoteDeck>& RemoteDeck3() const { return remoteDecks_[2]; }

  // The scripted rounds' lists: the round-1 lists are one object each, the round-2 lists new on
  // every read.
  const std::vector<Card>& Round1MyPlayerCards() const { return deal_.Round1MyPlayerCards(); }
  const std::vector<Card>& Round1OtherPlayer2Cards() const { return deal_.Round1OtherPlayer2Cards(); }
  const std::vector<Card>& Round1OtherPlayer3Cards() const { return deal_.Round1OtherPlayer3Cards(); }
  const std::vector<Card>& Round1MyPlayerDiscardedCards() const {
    return deal_.Round1MyPlayerDiscardedCards();
  }
  const std::vector<Card>& Round1MyPlayerNewCards() const { return deal_.Round1MyPlayerNewCards(); }
  const std::vector<Card>& Round1MyPlayerNewHandCards() const { return deal_.Round1MyPlayerNewHandCards(); }
  std::vector<Card> Round2MyPlayerCards() const { return ScriptedDeal::Round2MyPlayerCards(); }
  std::vector<Card> Round2MyPlayerNewHandCards() const { return ScriptedDeal::Round2MyPlayerNewHandCards(); }
  std::vector<Card> Round2OtherPlayer1Cards() const { return ScriptedDeal::Round2OtherPlayer1Cards(); }
  std::vector<Card> Round2OtherPlayer2Cards() const { return ScriptedDeal::Round2OtherPlayer2Cards(); }

 private:
  controllers::ITutorialController* tutorialController_ = nullptr;
  std::shared_ptr<views::ISmallWomanUiView> smallWomanView_;
  std::shared_ptr<views::IBigWomanBubbleUiView> bigWomanView_;
  std::shared_ptr<game::tables::IHandView> handView_;
  std::shared_ptr<game::model::DecksModel> decksModel_;
  std::shared_ptr<BasicTutorialTable> table_;
  std::shared_ptr<game::model::Jackpot> jackpot_;
  std::shared_ptr<IBasicTutorialAnimations> animations_;
  std::shared_ptr<BasicTutorialPlayerDeck> myPlayerDeck_;
  std::shared_ptr<views::IBasicTutorialPlayerDeckView> myPlayerDeckView_;
  std::shared_ptr<views::IBasicTutorialPlayerUiView> myPlayerUiView_;
  std::shared_ptr<BasicTutorialRemoteDeck> remoteDecks_[3];
  std::shared_ptr<views::IBasicTutorialPlayerUiView> otherPlayerUiViews_[3];
  ScriptedDeal deal_;
  bool cleared_ = false;
};

}  // namespace kavrik::tutorial::model
