// Gift: one gift of the catalogue as the gift panel shows it, with its type, category and price
// in chips per receiver. Id is the gift's 0-based place in the server's catalogue list; the server
// knows it as Id + 1, and the seat and panel sprite lists are indexed by that server id. Block (0)
// and Unblock (39) name the panel's block and unblock items, not gifts.
//
// GiftTypeFromServerName and GiftCategoryFromServerName read the server's catalogue names: a
// type name with its spaces removed, a category name with "&" written "And" and its spaces
// removed; a name that matches no member gives nothing.
//
// GiftViewPoolHandler is the process-wide access to the pool of flying gift views.
// Plain values; main thread only for the pool handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/util/enum_names.h"
#include "game/model/view_pool_handler.h"

namespace kavrik::game::model {

enum class GiftType : std::int32_t {
  Block = 0,
  EnergyDrink = 1,
  BubbleTea = 2,
  Coffee = 3,
  Taco = 4,
  Sushi = 5,
  Hamburger = 6,
  Fries = 7,
  Pizza = 8,
  Toiletpaper = 9,
  Poison = 10,
  Potion = 11,
  Angel = 12,
  Devil = 13,
  Turtle = 14,
  Clock = 15,
  Donkey = 16,
  Horseshoe = 17,
  Lotus = 18,
  TeddyBear = 19,
  RedRose = 20,
  Eros = 21,
  Kiss = 22,
  Heart = 23,
  Pearlnecklace = 24,
  DiamondRing = 25,
  SunGlasses = 26,
  HighHeels = 27,
  Dress = 28,
  Tuxedo = 29,
  Wolf = 30,
  Shark = 31,
  Crown = 32,
  Diamond = 33,
  SportCar = 34,
  Dice = 35,
  Dolar = 36,
  BlackDice = 37,
  Yacht = 38,
  Unblock = 39,
};

enum class GiftCategory : std::int32_t { FoodAndDrink = 0, Fun = 1, Flirt = 2, Luxury = 3 };

inline constexpr auto kGiftTypeNames = core::MakeEnumTable<GiftType>({
    {GiftType::Block, "Block"},
    {GiftType::EnergyDrink, "EnergyDrink"},
    {GiftType::BubbleTea, "BubbleTea"},
    {GiftType::Coffee, "Coffee"},
    {GiftType::Taco, "Taco"},
    {GiftType::Sushi, "Sushi"},
    {GiftType::Hamburger, "Hamburger"},
    {GiftType::Fries, "Fries"},
    {GiftType::Pizza, "Pizza"},
    {GiftType::Toiletpaper, "Toiletpaper"},
    {GiftType::Poison, "Poison"},
    {GiftType::Potion, "Potion"},
    {GiftType::Angel, "Angel"},
    {GiftType::Devil, "Devil"},
    {GiftType::Turtle, "Turtle"},
    {GiftType::Clock, "Clock"},
    {GiftType::Donkey, "Donkey"},
    {GiftType::Horseshoe, "Horseshoe"},
    {GiftType::Lotus, "Lotus"},
    {GiftType::TeddyBear, "TeddyBear"},
    {GiftType::RedRose, "RedRose"},
    {GiftType::Eros, "Eros"},
    {GiftType::Kiss, "Kiss"},
    {GiftType::Heart, "Heart"},
    {GiftType::Pearlnecklace, "Pearlnecklace"},
    {GiftType::DiamondRing, "DiamondRing"},
    {GiftType::SunGlasses, "SunGlasses"},
    {GiftType::HighHeels, "HighHeels"},
    {GiftType::Dress, "Dress"},
    {GiftType::Tuxedo, "Tuxedo"},
    {GiftType::Wolf, "Wolf"},
    {GiftType::Shark, "Shark"},
    {GiftType::Crown, "Crown"},
    {GiftType::Diamond, "Diamond"},
    {GiftType::SportCar, "SportCar"},
    {GiftType::Dice, "Dice"},
    {GiftType::Dolar, "Dolar"},
    {GiftType::BlackDice, "BlackDice"},
    {GiftType::Yacht, "Yacht"},
    {GiftType::Unblock, "Unblock"},
});
constexpr const auto& EnumNamesOf(GiftType) { return kGiftTypeNames; }
inline std::string_view ToString(GiftType value) { return kGiftTypeNames.Name(value); }

inline constexpr auto kGiftCategoryNames = core::MakeEnumTable<GiftCategory>({
    {GiftCategory::FoodAndDrink, "FoodAndDrink"},
    {GiftCategory::Fun, "Fun"},
    {GiftCategory::Flirt, "Flirt"},
    {GiftCategory::Luxury, "Luxury"},
});
constexpr const auto& EnumNamesOf(GiftCategory) { return kGiftCategoryNames; }
inline std::string_view ToString(GiftCategory value) { return kGiftCategoryNames.Name(value); }

std::optional<GiftType> GiftTypeFromServerName(std::string_view serverName);
std::optional<GiftCategory> GiftCategoryFromServerName(std::string_view serverName);

class Gift {
 public:
  Gift(int id, GiftType type, model::GiftCategory category, std::int64_t cost)
      : id_(id), type_(type), category_(category), cost_(cost) {}

  int Id() const { return id_; }
  GiftType Type() const { return type_; }
  model::GiftCategory GiftCategory() const { return category_; }
  std::int64_t GiftCost() const { return cost_; }

  bool operator==(const Gift&) const = default;

 private:
  int id_;
  GiftType type_;
  model::GiftCategory category_;
  std::int64_t cost_;
};

class GiftViewPoolHandler : public ViewPoolHandlerBase<GiftViewPoolHandler> {};

}  // namespace kavrik::game::model

template <>
struct std::hash<kavrik::game::model::Gift> {
  std::size_t operator()(const kavrik::game::model::Gift& gift) const noexcept;
};
