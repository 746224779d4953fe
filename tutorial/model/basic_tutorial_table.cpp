/*
 * Builds the ordinary table with server responses ignored and adds two hide operations, which do
 * nothing when the view is of another kind.
 */
#include "tutorial/model/basic_tutorial_table.h"

#include "app/reporting/logger.h"

namespace kavrik::tutorial::model {

using app::reporting::Logger;

// The cast pointer owns nothing: it is good only while the view behind tableView lives.
BasicTutorialTable::BasicTutorialTable(const std::shared_ptr<game::tables::ITableView>& tableView)
    : Table(tableView, game::model::ServerResponses::Ignored),
      tutorialTableView_(dynamic_cast<views::IBasicTutorialTableView*>(tableView.get())) {
  if (!tutorialTableView_)
    Logger::Error("[BasicTutorialTable]::BasicTutorialTable: TableView is not the tutorial's.");
}

void BasicTutorialTable::SetForceHideTrump() {
  if (tutorialTableView_) tutorialTableView_->HideTrumpIcon();
}

void BasicTutorialTable::SetForceHideDealerIcon() {
  if (tutorialTableView_) tutorialTableView_->ForceHideDealerIcon();
}

}  // namespace kavrik::tutorial::model
