// BasicTutorialTable: the table of the offline tutorial. It is the ordinary table model built not
// to listen to the game server (a stray frame cannot move it); the pages drive it instead, and it
// gives them the trump and icon operations the server's messages would otherwise drive.
//
// Ownership: shared, like every table. Main thread only.
#pragma once

#include <memory>

#include "game/model/table.h"
#include "tutorial/views/tutorial_scene_views.h"

namespace kavrik::tutorial::model {

class BasicTutorialTable : public game::model::Table {
 public:
  explicit BasicTutorialTable(const std::shared_ptr<game::tables::ITableView>& tableView);

  // The trump suit becomes the card's on the table, the player deck and the view; the dealer's
  // seat shows the card and records it.
  void SetTrumpCard(int cardId, bool dealerWonJackpot) { Table::SetTrumpCard(cardId, dealerWonJackpot); }
  // The table view hides the trump icon, or the dealer mark at once.
  void SetForceHideTrump();
  void SetForceHideDealerIcon();
  // The table's view, and that view as the tutorial's; none when it is another kind.
  using Table::TableView;
  views::IBasicTutorialTableView* TutorialTableView() const { return tutorialTableView_; }

 private:
  views::IBasicTutorialTableView* tutorialTableView_ = nullptr;
};

}  // namespace kavrik::tutorial::model
