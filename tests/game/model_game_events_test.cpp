// GameEventsHandler: registration, passing events on in order over a copy of the listeners, and
// Dispose.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/model/game_events_handler.h"
#include "tests/game/debug_log_capture.h"

namespace kavrik::game::model {
namespace {

using Journal = std::vector<std::string>;

// Writes its calls as "name.call" into a journal that the listeners of a test share, so one vector
// shows both who was told and in which order. The callbacks with an empty body leave no trace; an
// event has to be one of the writing ones before a test can check it.
class Listener final : public IGameEventsListener {
 public:
  Listener(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  // Runs after the throw has been written, so a test can change the registrations while the
  // handler is still passing the event on. Left empty, it is skipped.
  std::function<void()> onThrow;

  void OnMyPlayerShowTrumpCard(int) override {}
  void OnMyPlayerCheckStarted() override { Write("CheckStarted"); }
  void OnMyPlayerDiscardStarted(const std::vector<Card>&) override {}
  void OnMyPlayerShowRecommendedCards(const std::vector<Card>&) override {}
  void OnMyPlayerTurnStarted(const std::vector<Card>&, int) override {}
  void OnMyPlayerThrowCard(const Card& card, const std::vector<Card>& hand) override {
    Write("Throw(" + std::to_string(card.Id()) + "," + std::to_string(hand.size()) + ")");
    if (onThrow) onThrow();
  }
  void OnAddedTrick(int) override {}
  void OnStartedKavrikAnimation() override {}
  void OnFinishedJackpotWinAnimation(const JackpotAnimationData&) override {}
  void OnPressedKeepMyCardsButton(bool) override {}
  void OnPressedChangeCardsButton(bool) override {}
  void OnPressedFoldButton(bool) override {}
  void OnUpdateSelectedCards(const std::vector<Card>&) override {}
  void OnTableThrownCardsCount(int count) override { Write("Count(" + std::to_string(count) + ")"); }
  void Dispose() override { Write("Dispose"); }

 private:
  void Write(const std::string& call) { journal_.push_back(name_ + "." + call); }
  std::string name_;
  Journal& journal_;
};

class GameEventsTest : public ::testing::Test {
 protected:
  // The handler is one instance for the whole process and is given plain pointers to a_ and b_.
  // Resetting it on both sides keeps listeners of one test out of the next, and the reset in
  // TearDown comes before the fixture's members are destroyed.
  void SetUp() override { GameEventsHandler::ResetInstance(); }
  void TearDown() override { GameEventsHandler::ResetInstance(); }
  static GameEventsHandler& Hub() { return GameEventsHandler::Instance(); }

  testing::DebugLogCapture log_;
  Journal journal_;
  // Both listeners keep a reference to journal_, so they must stay declared after it.
  Listener a_{"a", journal_};
  Listener b_{"b", journal_};
};

TEST_F(GameEventsTest, EventsReachEveryListenerOnceInRegistrationOrder) {
  Hub().Register(&a_);
  Hub().Register(&b_);
  // A second registration of the same pointer adds nothing: the count stays 2 and a_ is told once
  // per event.
  Hub().Register(&a_);
  EXPECT_EQ(Hub().ListenerCount(), 2u);
  Hub().OnMyPlayerCheckStarted();
  Hub().OnTableThrownCardsCount(3);
  EXPECT_EQ(journal_, (Journal{"a.CheckStarted", "b.CheckStarted", "a.Count(3)", "b.Count(3)"}));
  EXPECT_TRUE(log_.Has("[GameEventsHandler]::Register: Listener"));
  EXPECT_TRUE(log_.Has("[GameEventsHandler]::OnTableThrownCardsCount = 3"));
  Hub().UnRegister(&b_);
  Hub().UnRegister(&b_);  // not registered: nothing
  journal_.clear();
  Hub().OnMyPlayerCheckStarted();
  EXPECT_EQ(journal_, Journal{"a.CheckStarted"});
  Hub().Register(nullptr);
  EXPECT_EQ(Hub().ListenerCount(), 1u);
}

TEST_F(GameEventsTest, AListenerThatUnregistersWhileToldLeavesTheOthersTold) {
  Hub().Register(&a_);
  Hub().Register(&b_);
  // With card 9, a_ writes its line and then removes itself, yet b_ is still told in the same
  // pass. With card 8 only b_ is left. The 2 in each entry is the size of the hand.
  a_.onThrow = [this] { Hub().UnRegister(&a_); };
  const std::vector<Card> hand{Card(1), Card(2)};
  Hub().OnMyPlayerThrowCard(Card(9), hand);
  Hub().OnMyPlayerThrowCard(Card(8), hand);
  EXPECT_EQ(journal_, (Journal{"a.Throw(9,2)", "b.Throw(9,2)", "b.Throw(8,2)"}));
}

TEST_F(GameEventsTest, DisposeTellsEveryListenerAndForgetsThem) {
  Hub().OnMyPlayerCheckStarted();  // nobody: only logged
  EXPECT_TRUE(log_.Has("[GameEventsHandler]::OnMyPlayerCheckStarted"));
  Hub().Register(&a_);
  Hub().Register(&b_);
  Hub().Dispose();
  // Nobody is told any more, so the journal ends with the two Dispose entries. The handler itself
  // stays usable, as the new registration of b_ shows.
  Hub().OnMyPlayerCheckStarted();
  EXPECT_EQ(journal_, (Journal{"a.Dispose", "b.Dispose"}));
  Hub().Register(&b_);
  Hub().OnMyPlayerCheckStarted();
  EXPECT_EQ(journal_.back(), "b.CheckStarted");
}

}  // namespace
}  // namespace kavrik::game::model
