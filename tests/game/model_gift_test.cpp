// Gift records and the reading of the server's catalogue names.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/model/gift.h"

namespace kavrik::game::model {
namespace {

// Each unequal record differs from the first in one field, so a field left out of the comparison
// fails on its own line. Hashes are compared just for the equal pair, since different records may
// share a hash.
TEST(GiftTest, RecordsAreEqualAndHashAlikeOnlyWhenAllFourFieldsMatch) {
  const Gift gift(4, GiftType::Sushi, GiftCategory::FoodAndDrink, 500);
  const std::hash<Gift> hash;
  EXPECT_EQ(gift, Gift(4, GiftType::Sushi, GiftCategory::FoodAndDrink, 500));
  EXPECT_EQ(hash(gift), hash(Gift(4, GiftType::Sushi, GiftCategory::FoodAndDrink, 500)));
  EXPECT_NE(gift, Gift(4, GiftType::Sushi, GiftCategory::FoodAndDrink, 501));
  EXPECT_NE(gift, Gift(5, GiftType::Sushi, GiftCategory::FoodAndDrink, 500));
  EXPECT_NE(gift, Gift(4, GiftType::Taco, GiftCategory::FoodAndDrink, 500));
  EXPECT_NE(gift, Gift(4, GiftType::Sushi, GiftCategory::Fun, 500));
}

TEST(GiftTest, ServerNamesMapToTheirMembers) {
  struct TypeCase {
    const char* name;
    std::optional<GiftType> expected;
  };
  // An unknown name must give an empty optional and not some default member. The names are matched
  // as the server spells them, so "Pearlnecklace" is one word while "Teddy Bear" has a space.
  const TypeCase types[] = {{"Energy Drink", GiftType::EnergyDrink},    {"Teddy Bear", GiftType::TeddyBear},
                            {"Pearlnecklace", GiftType::Pearlnecklace}, {"Yacht", GiftType::Yacht},
                            {"Black Dice", GiftType::BlackDice},        {"Unknown Thing", std::nullopt}};
  for (const TypeCase& test : types) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(GiftTypeFromServerName(test.name), test.expected);
  }
  struct CategoryCase {
    const char* name;
    std::optional<GiftCategory> expected;
  };
  const CategoryCase categories[] = {{"Food & Drink", GiftCategory::FoodAndDrink},
                                     {"Fun", GiftCategory::Fun},
                                     {"Luxury", GiftCategory::Luxury},
                                     {"Sports", std::nullopt}};
  for (const CategoryCase& test : categories) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(GiftCategoryFromServerName(test.name), test.expected);
  }
  // Pins the number behind the member, so a change that shifts the enum's numbering up to here is
  // noticed.
  EXPECT_EQ(static_cast<int>(GiftType::Unblock), 39);
  EXPECT_EQ(ToString(GiftType::Dolar), "Dolar");
}

// The smallest handler that can be created: its pool is ready at once because the returned task is
// already completed. Constructing it is what makes it the current instance.
class EmptyPool final : public GiftViewPoolHandler {
 public:
  platform::Task<void> InitializePool() override { return platform::Task<void>::CompletedTask(); }
  void Release() override {}
};

TEST(GiftTest, TheGiftPoolHandlerCreatedLastIsTheInstanceUntilItIsDestroyed) {
  EXPECT_EQ(GiftViewPoolHandler::Instance(), nullptr);
  {
    // Locals are destroyed in reverse order, second and then first. The test checks the instance
    // while both live and after both are gone, but not between the two destructors.
    EmptyPool first;
    EmptyPool second;
    EXPECT_EQ(GiftViewPoolHandler::Instance(), &second);
  }
  EXPECT_EQ(GiftViewPoolHandler::Instance(), nullptr);
}

}  // namespace
}  // namespace kavrik::game::model
