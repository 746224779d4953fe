#include "app/util/card_extensions.h"

namespace kavrik::app {

std::string CardExtensions::GetEventModel(std::optional<int> card) {
  if (!card) return "null";
  if (*card < 0 || *card > 51) return "unknown";
  static constexpr char kSuits[] = {'D', 'C', 'H', 'S'};
  const int rank = *card % 13 == 0 ? 14 : *card % 13 + 1;
  return kSuits[*card / 13] + std::to_string(rank);
}

std::string CardExtensions::GetEventModel(const std::vector<int>* cards) {
  if (cards == nullptr) return "null";
  std::string out = std::to_string(cards->size());
  for (int card : *cards) out += ":" + GetEventModel(std::optional<int>(card));
  return out;
}

}  // namespace kavrik::app
