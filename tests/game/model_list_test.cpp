// The model list: lookups by table position and by user (found, missing, duplicate, empty seats,
// silent or warned), position swaps, clearing, the shared live list, and the exact log lines of
// each failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/model/decks_model.h"
#include "game/model/model_base.h"
#include "tests/app/game_log_probe.h"

namespace kavrik::game::model::list_test {
namespace {

using net::protocol::GameUser;
using net::protocol::Record;

// A seat deck stand-in; its class name is Deck so the list names itself "DecksModel".
class Deck : public IModel {
 public:
  // A uid of 0 stands for an empty seat: user_ stays null, and no user record with the uid 0 is
  // made.
  Deck(int position, std::int64_t uid) : position_(position) {
    if (uid == 0) return;
    user_ = std::make_shared<GameUser>();
    user_->Uid = uid;
  }
  int TablePosition() const override { return position_; }
  // Counts its calls so that a test can tell a swap through the setter from no swap at all, even
  // where the position ends up unchanged.
  void SetTablePosition(int position) override {
    position_ = position;
    ++positionSets;
  }
  Record<GameUser> User() const override { return user_; }
  void SetUser(Record<GameUser> user) override { user_ = std::move(user); }
  void Clear() override { ++clears; }

  int positionSets = 0;
  int clears = 0;

 private:
  int position_;
  Record<GameUser> user_;
};

using Decks = ModelBase<Deck>::Models;

class ModelListTest : public ::testing::Test {
 protected:
  // Eight decks at positions 0 to 7; users 1001 at 0, 1002 at 2, 1005 at 5, the rest empty.
  ModelListTest() {
    const std::int64_t uids[] = {1001, 0, 1002, 0, 0, 1005, 0, 0};
    // At the start each deck's index equals its position. The list is filled after model_ was
    // built on it, which works because model_ shares the list and does not copy it.
    for (int i = 0; i < 8; ++i) decks_->push_back(std::make_shared<Deck>(i, uids[i]));
  }

  // The log texts written since the last call.
  std::vector<std::string> NewTexts() {
    const auto texts = probe_.Texts();
    std::vector<std::string> fresh(texts.begin() + static_cast<std::ptrdiff_t>(seen_), texts.end());
    seen_ = texts.size();
    return fresh;
  }
  std::vector<int> Positions() const {
    std::vector<int> positions;
    for (const auto& deck : *decks_) positions.push_back(deck->TablePosition());
    return positions;
  }

  app::testing::GameLogProbe probe_;
  std::size_t seen_ = 0;
  std::shared_ptr<Decks> decks_ = std::make_shared<Decks>();
  // Built from decks_ and therefore declared after it.
  ModelBase<Deck> model_{decks_};
};

TEST_F(ModelListTest, GetByTablePosition) {
  struct Case {
    std::string name;
    int position;
    int expectedIndex;  // -1: none
  };
  const std::vector<Case> cases = {{"first", 0, 0},     {"middle", 3, 3},        {"backup place", 7, 7},
                                   {"no seat", -1, -1}, {"past the end", 8, -1}, {"far off", 9999, -1}};
  // Every miss logs this same text, whether the position is negative, just past the end or far
  // off; a hit logs nothing.
  const std::vector<std::string> noMatch = {"[DecksModel]::Get: DecksModel is null."};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = model_.Get(c.position);
    if (c.expectedIndex < 0) {
      EXPECT_EQ(found, nullptr);
      EXPECT_EQ(NewTexts(), noMatch);
    } else {
      EXPECT_EQ(found, (*decks_)[c.expectedIndex]);
      EXPECT_TRUE(NewTexts().empty());
    }
  }
  EXPECT_TRUE(probe_.Has(app::testing::LogLevel::Warn, "[DecksModel]::Get: DecksModel is null."));
}

// Position 2 is now held by the decks at indexes 2 and 6, and user 1005 sits at indexes 5 and 7.
// The lower index wins each time, so the user's position is 5 and not 7.
TEST_F(ModelListTest, DuplicatesResolveToTheFirstInListOrder) {
  (*decks_)[6]->SetTablePosition(2);
  (*decks_)[7]->SetUser((*decks_)[5]->User());
  EXPECT_EQ(model_.Get(2), (*decks_)[2]);
  EXPECT_EQ(model_.GetIndex(std::int64_t{1005}), 5);
  EXPECT_EQ(model_.GetTablePosition(1005), 5);
}

TEST_F(ModelListTest, MissingPredicatesAreErrorsWithADefinedResult) {
  // An empty predicate is reported as an error and gives the same result as a search that finds
  // nothing: null here, -1 for the index below.
  EXPECT_EQ(model_.Get(ModelBase<Deck>::Predicate{}), nullptr);
  EXPECT_EQ(model_.GetIndex(ModelBase<Deck>::Predicate{}), -1);
  EXPECT_EQ(NewTexts(), (std::vector<std::string>{"[DecksModel]::Get: DecksModel is not found for predicate.",
                                                  "[DecksModel]::GetIndex: UserId: ArgumentNullException"}));
  EXPECT_TRUE(probe_.Has(app::testing::LogLevel::Error, "is not found for predicate."));
  EXPECT_TRUE(probe_.Has(app::testing::LogLevel::Error, "ArgumentNullException"));
}

TEST_F(ModelListTest, TablePositionOfAUser) {
  (*decks_)[0]->SetTablePosition(7);  // the local player moved to the backup place
  (*decks_)[7]->SetTablePosition(0);
  // Discards whatever was logged so far, so the next check sees the lines of one lookup.
  NewTexts();
  // The user is still at index 0, but the answer is the position the deck holds now, 7. Index and
  // position part as soon as decks are swapped.
  EXPECT_EQ(model_.GetTablePosition(1001), 7);
  EXPECT_EQ(NewTexts(),
            (std::vector<std::string>{"[Deck]::GetIndex: UID: 1001 | DecksModel TablePosition: 7"}));

  // A missing user leaves two lines: the list's general no-match warning first, then the error
  // that names the uid.
  EXPECT_EQ(model_.GetTablePosition(999), -1);
  EXPECT_EQ(NewTexts(), (std::vector<std::string>{"[DecksModel]::Get: DecksModel is null.",
                                                  "[Deck]::GetIndex: UID: 999 is not found."}));
  EXPECT_TRUE(probe_.Has(app::testing::LogLevel::Error, "[Deck]::GetIndex: UID: 999 is not found."));
}

TEST_F(ModelListTest, EmptySeatsNeverMatchAUser) {
  // Empty seats sit at indexes 1, 3 and 4, before the user at 5.
  EXPECT_EQ(model_.GetIndex(std::int64_t{1005}), 5);
  EXPECT_EQ(NewTexts(), (std::vector<std::string>{"[DecksModel]::GetIndex: UserId: 1005"}));
  EXPECT_EQ(model_.GetIndex(std::int64_t{0}), -1);  // an empty seat has no user, not user 0
  // If an empty seat counted as user 0, this would answer 1, the position of the first empty seat.
  EXPECT_EQ(model_.GetTablePosition(0), -1);
  EXPECT_EQ(model_.GetIndex(std::int64_t{-7}), -1);
}

TEST_F(ModelListTest, FindByUserAnswersNoneWithoutALogLine) {
  struct Case {
    std::string name;
    std::int64_t uid;
    int expectedIndex;  // -1: none
  };
  const std::vector<Case> cases = {{"first seat", 1001, 0},
                                   {"after an empty seat", 1002, 2},
                                   {"last user", 1005, 5},
                                   {"unseated user", 999, -1},
                                   {"empty seat is not uid 0", 0, -1}};
  NewTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = model_.FindByUser(c.uid);
    EXPECT_EQ(found, c.expectedIndex < 0 ? nullptr : (*decks_)[static_cast<std::size_t>(c.expectedIndex)]);
  }
  // Checked once after all cases, so neither the hits nor the misses may have logged anything.
  EXPECT_TRUE(NewTexts().empty());
  // Get with the same rule keeps the list's no-match warning.
  EXPECT_EQ(model_.Get(ModelBase<Deck>::HasUser(999)), nullptr);
  EXPECT_EQ(NewTexts(), (std::vector<std::string>{"[DecksModel]::Get: DecksModel is null."}));
}

TEST_F(ModelListTest, IndexOfAModelIsByIdentity) {
  EXPECT_EQ(model_.GetIndexOf((*decks_)[4]), 4);
  // This deck has the same position as the one at index 4 and is empty as well, but it is another
  // object, so it is not found.
  EXPECT_EQ(model_.GetIndexOf(std::make_shared<Deck>(4, 0)), -1);
  EXPECT_EQ(model_.GetIndexOf(nullptr), -1);
}

TEST_F(ModelListTest, SwapExchangesPositionsAndKeepsTheListOrder) {
  const std::vector<std::shared_ptr<Deck>> order = *decks_;
  // The decks are found by the position they hold, not by index. The deck at index 0 gets 7 and
  // the one at index 7 gets 0; the second swap finds them by their new positions and restores
  // both.
  model_.Swap(0, 7);
  EXPECT_EQ(Positions(), (std::vector<int>{7, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ((*decks_)[0]->positionSets, 1);  // through the setter, so a deck moves its views
  model_.Swap(7, 0);
  EXPECT_EQ(Positions(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The entries themselves never move, so an index taken before a swap still leads to the same
  // deck.
  EXPECT_EQ(*decks_, order);
  EXPECT_EQ(NewTexts(),
            (std::vector<std::string>{"[DecksModel]::Swap: 0 => 7", "[DecksModel]::Swap: 7 => 0"}));
}

TEST_F(ModelListTest, SwapWithAPositionNobodyHoldsChangesNothing) {
  // The pairs cover a missing second position, a missing first one and both missing. With 0 and 8
  // the deck at 0 exists but must stay put, so both decks have to be found before either is
  // changed.
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 8}, {-1, 3}, {9, 10}}) {
    SCOPED_TRACE(std::to_string(a) + " <-> " + std::to_string(b));
    model_.Swap(a, b);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(NewTexts(),
              (std::vector<std::string>{"[DecksModel]::Swap: " + std::to_string(a) + " => " +
                                        std::to_string(b) + " failed: a position is held by no model."}));
  }
  // Comparing positions alone would miss a setter called with the old value; the counter shows
  // that it was not called.
  for (const auto& deck : *decks_) EXPECT_EQ(deck->positionSets, 0);
}

TEST_F(ModelListTest, ClearReleasesEveryModelOnceAndEmptiesTheSharedList) {
  // Copies the shared pointers, so the decks outlive the emptied list and their counters can still
  // be read.
  const std::vector<std::shared_ptr<Deck>> held = *decks_;
  model_.Clear();
  for (const auto& deck : held) EXPECT_EQ(deck->clears, 1);
  EXPECT_EQ(model_.GetCount(), 0);
  EXPECT_TRUE(decks_->empty());
  EXPECT_EQ(NewTexts(), (std::vector<std::string>{"[DecksModel]::Clear"}));
  EXPECT_EQ(model_.Get(0), nullptr);
  // The list is already empty, so no deck is cleared a second time and the counters stay at 1.
  model_.Clear();
  for (const auto& deck : held) EXPECT_EQ(deck->clears, 1);
}

TEST_F(ModelListTest, TheListIsHeldNotCopied) {
  // Compares the pointers, not the contents: callers get the very list the fixture holds, and a
  // deck added through decks_ is found at once.
  EXPECT_EQ(model_.GetAll(), decks_);
  EXPECT_EQ(model_.GetCount(), 8);
  decks_->push_back(std::make_shared<Deck>(8, 1008));
  EXPECT_EQ(model_.GetCount(), 9);
  EXPECT_EQ(model_.GetTablePosition(1008), 8);
}

TEST_F(ModelListTest, NullEntriesNeverMatchAndAreSkipped) {
  // Puts a null entry at the front, which moves every deck up by one index: position 0 is now at
  // index 1 and user 1002 goes from index 2 to 3.
  decks_->insert(decks_->begin(), nullptr);
  EXPECT_EQ(model_.Get(0), (*decks_)[1]);
  EXPECT_EQ(model_.GetIndex(std::int64_t{1002}), 3);
  // There is a null entry at index 0, yet looking for null answers -1 and not 0.
  EXPECT_EQ(model_.GetIndexOf(nullptr), -1);
  model_.Swap(0, 7);
  EXPECT_EQ((*decks_)[1]->TablePosition(), 7);
  // Has to pass over the null entry without calling it, and still removes it from the list along
  // with the decks.
  model_.Clear();
  EXPECT_EQ(model_.GetCount(), 0);
}

TEST(ModelListCreationTest, ANullListBecomesAnEmptyOne) {
  app::testing::GameLogProbe probe;
  ModelBase<Deck> model(nullptr);
  EXPECT_TRUE(
      probe.Has(app::testing::LogLevel::Error, "[DecksModel]::DecksModel: the list of models is null."));
  // An assertion that stops the test, because the calls below rely on there being a list.
  ASSERT_NE(model.GetAll(), nullptr);
  EXPECT_EQ(model.GetCount(), 0);
  EXPECT_EQ(model.Get(0), nullptr);
  EXPECT_EQ(model.GetTablePosition(5), -1);
  // Neither this call nor the one after it has a check of its own; they only have to run through
  // on an empty list.
  model.Swap(0, 7);
  model.Clear();
}

TEST(ModelListCreationTest, NamesFollowTheModelClass) {
  const auto decks = std::make_shared<std::vector<std::shared_ptr<model::Deck>>>();
  const DecksModel model(decks);
  EXPECT_EQ(model.ModelName(), "DecksModel");
  EXPECT_EQ(model.GetAll(), decks);
  EXPECT_EQ(model.GetCount(), 0);
  EXPECT_EQ(ModelBase<Deck>(std::make_shared<Decks>()).ModelName(), "DecksModel");
}

}  // namespace
}  // namespace kavrik::game::model::list_test
