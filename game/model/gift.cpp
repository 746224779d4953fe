/*
 * Turns the server's catalogue names into enum members by reducing them to the spelling in the
 * name tables, and hashes a Gift for unordered containers.
 */
#include "game/model/gift.h"

#include <string>

namespace kavrik::game::model {

namespace {

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != ' ') kept.push_back(c);
  }
  return kept;
}

}  // namespace

std::optional<GiftType> GiftTypeFromServerName(std::string_view serverName) {
  return kGiftTypeNames.Parse(WithoutSpaces(serverName));
}

std::optional<GiftCategory> GiftCategoryFromServerName(std::string_view serverName) {
  std::string name;
  for (const char c : serverName) {
    // "Food & Drink" becomes "FoodAndDrink".
    if (c == '&') {
      name += "And";
    } else if (c != ' ') {
      name.push_back(c);
    }
  }
  return kGiftCategoryNames.Parse(name);
}

}  // namespace kavrik::game::model

std::size_t std::hash<kavrik::game::model::Gift>::operator()(
    const kavrik::game::model::Gift& gift) const noexcept {
  // Mixes the same four fields that operator== compares, so equal gifts get equal hashes; the
  // unsigned arithmetic may wrap, which is well defined.
  std::size_t seed = 17;
  const auto mix = [&seed](std::size_t value) { seed = seed * 31 + value; };
  mix(std::hash<int>{}(gift.Id()));
  mix(std::hash<int>{}(static_cast<int>(gift.Type())));
  mix(std::hash<int>{}(static_cast<int>(gift.GiftCategory())));
  mix(std::hash<std::int64_t>{}(gift.GiftCost()));
  return seed;
}
