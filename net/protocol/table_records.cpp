/*
 * Renders a table as one line of text and makes its shallow copy, leaving the TableInfo itself
 * unchanged.
 */
#include "net/protocol/table_records.h"

#include <fmt/format.h>

namespace kavrik::net::protocol {

std::string TableInfo::GetFormattedClass() const {
  // A nil Users list counts as zero players.
  const std::size_t userCount = Users == nullptr ? 0 : Users->size();
  return fmt::format("{}:{}:{}:{}:{}", JackpotAmount, Pot, TotalRound, userCount,
                     RemainingTimeToResetJackpot);
}

Record<TableInfo> TableInfo::ShallowCopy() const { return std::make_shared<TableInfo>(*this); }

}  // namespace kavrik::net::protocol
