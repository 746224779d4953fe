// VariantPracticeGameTable: the coached practice table's model. It passes the round countdown on
// (RoundCountDown) so that the coaching can end its end-of-practice state when the next round is
// about to start, and otherwise is the ordinary table. Main thread only.
#pragma once

#include <memory>

#include "core/util/event.h"
#include "game/factories/view_factory.h"
#include "game/model/table.h"

namespace kavrik::tutorial::practice {

class VariantPracticeGameTable : public game::model::Table {
 public:
  explicit VariantPracticeGameTable(std::shared_ptr<game::tables::IVariantPracticeGameTableView> tableView);

  core::Event<int>& RoundCountDown() { return roundCountDown_; }
  void OnRoundCountDown(int count) override;
  void Clear() override;

 private:
  core::Event<int> roundCountDown_;
  std::shared_ptr<game::tables::IVariantPracticeGameTableView> variantPracticeGameTableView_;
};

}  // namespace kavrik::tutorial::practice
