// GameUsersPositioner: the rotation of the server's seats round the local player, the parking of
// the local hand while watching, queued re-seating after sit-downs and stand-ups, bad user lists,
// and the listeners' notifications.
#include <gtest/gtest.h>

#include "game/commands/wait_commands.h"
#include "game/model/game_users_positioner.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using LogLevel = DebugLogCapture::LogLevel;

// Writes its line first and runs onTold_ afterwards, so a callback that changes the list of
// listeners cannot keep this listener's own call out of the journal.
class RecordingListener final : public IUserPositionerListener {
 public:
  RecordingListener(Journal& journal, std::function<void()> onTold = nullptr)
      : journal_(journal), onTold_(std::move(onTold)) {}
  void OnUpdateUsers(bool sitting, bool waiting) override {
    journal_.push_back(std::string("listener(") + (sitting ? "sit" : "watch") +
                       (waiting ? ",waiting)" : ")"));
    if (onTold_) onTold_();
  }

 private:
  Journal& journal_;
  std::function<void()> onTold_;
};

class PositionerTest : public SeatsTest {
 protected:
  // The journal is emptied last, so the calls made while the decks get their indices are not seen
  // by the tests.
  void SetUp() override {
    SeatsTest::SetUp();
    positioner_ = std::make_shared<GameUsersPositioner>(table_, decks_);
    positioner_->SetDeckIndices();
    positioner_->RegisterListener(&listener_);
    journal_.clear();
  }
  // "uid@tablePosition" of every deck that holds a user, in list order; "hand@p" for the hand deck.
  std::string Seating() const {
    // The order is that of the deck list and not of the positions, so "hand@7 21@2 20@0" is a
    // normal result. The hand deck reads as "hand" only while it has no user; once the local
    // player sits, it shows his uid.
    std::string text;
    for (const auto& deck : *decks_->GetAll()) {
      const std::string who =
          deck->User() ? std::to_string(deck->User()->Uid) : (deck == hand_ ? "hand" : "");
      if (who.empty()) continue;
      text += (text.empty() ? "" : " ") + who + "@" + std::to_string(deck->TablePosition());
    }
    return text;
  }
  // What the listeners and the table were told, without the seats' own view calls.
  Journal Events() const {
    Journal all;
    for (const auto& line : journal_) {
      // A match at position 0 makes this a test for a prefix, so seat lines that merely contain
      // one of the words stay out.
      if (line.rfind("listener", 0) == 0 || line.rfind("table", 0) == 0) all.push_back(line);
    }
    return all;
  }
  // Every table position is held by exactly one deck.
  void ExpectPositionsAreAPermutation() const {
    // Sorting first lets one comparison find both a position held twice and one held by nobody.
    std::vector<int> positions;
    for (const auto& deck : *decks_->GetAll()) positions.push_back(deck->TablePosition());
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  }

  std::shared_ptr<GameUsersPositioner> positioner_;
  RecordingListener listener_{journal_};
};

TEST_F(PositionerTest, TheLocalPlayersServerSeatIsTheBottomOfTheTable) {
  // The local player's server seat 4 becomes the offset, and the others turn round over seven
  // seats: seat 5 goes to (5 - 4) = 1, seat 0 to (0 - 4 + 7) = 3 and seat 3 to 6. The eighth
  // position, 7, lies outside the rotation and is where the hand is parked while watching.
  positioner_->SetUp({User(20, 5), User(21, 6), User(kMe, 4), User(22, 0), User(23, 3)});
  EXPECT_EQ(positioner_->IndexOffset(), 4);
  EXPECT_EQ(Seating(), "7@0 20@1 21@2 22@3 23@6");
  ExpectPositionsAreAPermutation();
  EXPECT_EQ(Events(), (Journal{"listener(sit)", "table.UpdateViewsPosition"}));

  struct Case {
    int serverPosition;
    int tablePosition;
  };
  // The pairs are checked in both directions, so the two conversions must stay exact inverses of
  // each other.
  for (const Case test : {Case{4, 0}, Case{5, 1}, Case{0, 3}, Case{3, 6}}) {
    SCOPED_TRACE(test.serverPosition);
    EXPECT_EQ(positioner_->GetTablePosition(test.serverPosition), test.tablePosition);
    EXPECT_EQ(positioner_->GetServerPosition(test.tablePosition), test.serverPosition);
  }
  EXPECT_EQ(positioner_->GetServerPositionOf(23), 3);
  EXPECT_EQ(positioner_->GetServerPositionOf(99), std::nullopt);
}

TEST_F(PositionerTest, AWatcherKeepsTheRotationOfTheSeatLastHeldAndTheHandIsParked) {
  positioner_->SetUp({User(20, 0), User(21, 2)});
  EXPECT_EQ(positioner_->IndexOffset(), 0) << "never seated";
  // With nobody in the local seat the hand gives up position 0, and user 20 on server seat 0 can
  // take it.
  EXPECT_EQ(hand_->TablePosition(), 7);
  EXPECT_EQ(Seating(), "hand@7 21@2 20@0");
  EXPECT_EQ(Events().front(), "listener(watch)");

  // Server seat 5 makes the offset 5, so seat 2 moves to (2 - 5 + 7) = 4 and seat 0 to 2. The
  // frame is needed because the re-seating is queued.
  positioner_->Add(User(kMe, 2 + 3));
  Frame();
  EXPECT_EQ(positioner_->IndexOffset(), 5);
  EXPECT_EQ(Seating(), "7@0 21@4 20@2");
  positioner_->RemoveAll(kMe);
  Frame();
  EXPECT_EQ(positioner_->IndexOffset(), 5) << "the seat last held";
  EXPECT_EQ(hand_->TablePosition(), 7);
  EXPECT_EQ(Seating(), "hand@7 21@4 20@2");
  ExpectPositionsAreAPermutation();
}

TEST_F(PositionerTest, SittingDownMovesTheSeatsOnlyAfterTheCommandsQueuedBefore) {
  positioner_->SetUp({User(20, 1)});
  // Holds the queue until Trigger, as a running animation would. The frame below starts it before
  // the user sits down.
  auto earlier = std::make_shared<commands::WaitForActionCommand>();
  executor_->Enqueue(earlier);
  Frame();
  journal_.clear();
  positioner_->Add(User(kMe, 1 + 2));
  EXPECT_EQ(Events(), Journal{"listener(sit)"}) << "told at once, with the user list changed";
  Frame();
  EXPECT_EQ(hand_->TablePosition(), 7) << "the earlier animation still plays";
  earlier->Trigger();
  Frame();
  EXPECT_EQ(hand_->TablePosition(), 0);
  EXPECT_EQ(Seating(), "7@0 20@5");
  // The listener is told twice, once inside Add and once when the queued re-seating runs. The
  // table is told only the second time, after the decks have moved. User 20 lands on (1 - 3 + 7) =
  // 5.
  EXPECT_EQ(Events(), (Journal{"listener(sit)", "listener(sit)", "table.UpdateViewsPosition"}));
}

TEST_F(PositionerTest, AUserListWithDuplicatesSeatsNobody) {
  struct Case {
    std::string name;
    std::vector<Record<GameUser>> users;
    std::string error;
  };
  const Case cases[] = {
      {"two users on one server seat", {User(20, 1), User(21, 1)}, "Duplicates Server Position!"},
      {"one user twice", {User(20, 1), User(20, 2)}, "Duplicates Users!"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A fresh positioner for each case, but on the same table and decks as the fixture's own.
    auto positioner = std::make_shared<GameUsersPositioner>(table_, decks_);
    positioner->RegisterListener(&listener_);
    journal_.clear();
    positioner->SetUp(test.users);
    EXPECT_EQ(Seating(), "hand@7") << "the parking of the local hand still happens";
    EXPECT_EQ(Events(), Journal{"table.UpdateViewsPosition"}) << "no listener is told";
    EXPECT_TRUE(log_.HasAt(LogLevel::Error, "[GameUsersPositioner]::UpdateUserPositions:: " + test.error));
    // Sets the indices of the shared decks again, so the second case has to park the hand itself
    // and does not find it parked by the first.
    positioner_->SetDeckIndices();
  }
}

TEST_F(PositionerTest, StandingUpEmptiesTheSeatAtOnceAndAnUnseatedUserChangesNothing) {
  positioner_->SetUp({User(kMe, 0), User(20, 1), User(21, 2)});
  journal_.clear();
  positioner_->RemoveAll(99);
  EXPECT_TRUE(journal_.empty());
  EXPECT_TRUE(log_.HasAt(LogLevel::Warn, "[GameUsersPositioner]::RemoveAll::[99]: Deck is not found."));
  EXPECT_EQ(positioner_->GetCount(), 3);

  // No frame runs before the checks: the seat is empty as soon as the call returns, and the
  // table's view update is not among the events yet.
  positioner_->RemoveAll(20);
  EXPECT_EQ(Seating(), "7@0 21@2");
  EXPECT_EQ(positioner_->GetCount(), 2);
  EXPECT_EQ(Events(), Journal{"listener(sit)"});
}

TEST_F(PositionerTest, ASitDownOnATakenSeatUsesTheFirstFreeDeck) {
  positioner_->SetUp({User(kMe, 0), User(20, 1)});
  // User 20 moved on to server seat 2 and a new user took seat 1; the new user is placed first.
  const auto twenty = DeckAt(1).User();
  positioner_->Remove(twenty);
  // The user's server seat is changed between Remove and Add, while the positioner does not hold
  // him.
  twenty->Position = 2;
  // User 21 comes first and finds the deck at position 1 still taken, since the moves wait for the
  // frame. He gets another deck, which then takes position 1, so the positions still have no
  // double.
  positioner_->Add(User(21, 1));
  positioner_->Add(twenty);
  Frame();
  EXPECT_EQ(Seating(), "7@0 20@2 21@1");
  EXPECT_TRUE(log_.HasAt(
      LogLevel::Warn, "[GameUsersPositioner]::PositionUser::[21]: I'm not sitting => TargetDeck has user."));
  ExpectPositionsAreAPermutation();
}

TEST_F(PositionerTest, ListenersAreToldInOrderAndMayUnregisterWhileTold) {
  Journal order;
  auto positioner = std::make_shared<GameUsersPositioner>(table_, decks_);
  RecordingListener second(order);
  // Declared after the listener it unregisters, since the callback names it. The callback runs
  // inside the positioner's own round of calls.
  RecordingListener first(order, [&] { positioner->UnregisterListener(&second); });
  positioner->RegisterListener(&first);
  positioner->RegisterListener(&second);
  positioner->RegisterListener(&first);  // once only
  positioner->SetUp({User(kMe, 3, true)});
  // The second listener is unregistered during the first one's call, yet that round still reaches
  // it, which makes two lines. The next round, from Add, tells only the first, which makes three.
  EXPECT_EQ(order, (Journal{"listener(sit,waiting)", "listener(sit,waiting)"}));
  positioner->Add(User(20, 4));
  EXPECT_EQ(order.size(), 3u);
  EXPECT_TRUE(positioner->IsMyUserWaitingForNextHand());
  // Clear drops the listeners, so the removal after it adds no fourth line.
  positioner->Clear();
  positioner->RemoveAll(kMe);
  EXPECT_EQ(order.size(), 3u);
}

}  // namespace
}  // namespace kavrik::game::model::testing
