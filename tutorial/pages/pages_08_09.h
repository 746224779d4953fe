// The exchange of the first scripted round. On page 8 the player selects the three cards the
// pointing hand shows, one after another (a chosen card is blocked at once so it cannot be taken
// back), and presses Discard; the page completes on that press and the exchange then animates while
// page 9 shows how many cards each seat exchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/util/event.h"
#include "game/model/card.h"
#include "platform/engine/math.h"
#include "tutorial/pages/tutorial_page_command.h"

namespace kavrik::tutorial::model {
class BasicTutorialPlayerDeck;
}
namespace kavrik::tutorial::views {
class IBasicTutorialPlayerDeckView;
}

namespace kavrik::tutorial::pages {

class Page8 : public TutorialPageCommand {
 public:
  Page8();
  ~Page8() override;

  int Id() const override { return 8; }
  void Execute() override;
  void Undo() override;
  int SelectedCardsCount() const;
  // The cards to select, in the order the hand runs through them backwards: 22, 19, 29.
  const std::vector<game::model::Card>& ShouldDiscardCards() const { return shouldDiscardCards_; }

 protected:
  virtual float HandViewAngle() const { return 21.47F; }
  virtual platform::Vector3 HandViewPositionMargin() const { return {0.0F, 0.0F, 0.0F}; }
  virtual std::string TextBubble() const {
    return "You can change any of your cards. <b>But remember</b> you should save your Trump cards "
           "A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, Q<sprite=\"spritesheet_card_icons\" "
           "name=\"diamond\">.<br> Now let's <b>select</b>.";
  }

 private:
  void OnSelectedCardsFordDiscard(const std::vector<game::model::Card>& selectedCards);
  void TriggerStep2();
  void TriggerStep3();
  void Continue();
  void Unsubscribe();
  void PointAt(const game::model::Card& card);

  std::shared_ptr<model::BasicTutorialPlayerDeck> playerDeck_;
  std::shared_ptr<views::IBasicTutorialPlayerDeckView> playerDeckView_;
  std::vector<game::model::Card> shouldDiscardCards_;
  core::SubscriptionToken selectionToken_ = 0;
};

class Page8Variant final : public Page8 {
 protected:
  float HandViewAngle() const override { return 141.89F; }
  platform::Vector3 HandViewPositionMargin() const override { return {-0.5F, 1.25F, 0.0F}; }
  std::string TextBubble() const override {
    return "You can change any of your cards. You should always save your Trump cards "
           "A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, Q<sprite=\"spritesheet_card_icons\" "
           "name=\"diamond\">.<br>Tap on the other cards to change.";
  }
};

class Page9 final : public TutorialPageCommand {
 public:
  static constexpr float NumberOfDiscardedCardsWaitDuration = 0.6F;

  int Id() const override { return 9; }
  void Execute() override;
  void Undo() override;

 private:
  void OnDirectContinue();
  void Continue();
};

}  // namespace kavrik::tutorial::pages
