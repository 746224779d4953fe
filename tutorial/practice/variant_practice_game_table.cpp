/*
 * Raises the countdown event before the ordinary table handles the same count, so subscribers hear
 * each number first; Clear likewise empties the event before the base table clears itself.
 */
#include "tutorial/practice/variant_practice_game_table.h"

#include <utility>

namespace kavrik::tutorial::practice {

VariantPracticeGameTable::VariantPracticeGameTable(
    std::shared_ptr<game::tables::IVariantPracticeGameTableView> tableView)
    : Table(tableView), variantPracticeGameTableView_(std::move(tableView)) {}

void VariantPracticeGameTable::OnRoundCountDown(int count) {
  roundCountDown_.Raise(count);
  Table::OnRoundCountDown(count);
}

void VariantPracticeGameTable::Clear() {
  roundCountDown_.Clear();
  Table::Clear();
}

}  // namespace kavrik::tutorial::practice
