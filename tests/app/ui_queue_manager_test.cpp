// UiQueueManager: priority order, skipping what cannot open, one popup at a time, the completion
// action, the parent checks, sub-controller registration and clearing on disconnect.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "handler_fixture.h"

namespace kavrik::app::testing {
namespace {

// Registers the handler as listener before any test enqueues, and counts in `completed` how often
// the queue reports that it has finished.
class QueueTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    queue().SetControllerListener(handler.get());
    queue().AddQueueCompletedAction([this] { ++completed; });
  }

  static controllers::UiQueueManager& queue() { return controllers::UiQueueManager::Instance(); }
  std::shared_ptr<QueuedProbe> MakeQueued(const std::string& tag, int priority) {
    return Controller::Make<QueuedProbe>(handler.get(), journal, tag, priority);
  }
  // Opens the parent first and then hands it to the queue, because ShowNext refuses to work
  // without an active parent.
  std::shared_ptr<PlainProbe> OpenParent() {
    auto parent = OpenProbe("Lobby");
    queue().SetParentController(parent);
    return parent;
  }

  int completed = 0;
};

// Priority beats arrival: Daily (1000) opens before Welcome (1001) although it was enqueued later.
// Enqueuing Daily twice leaves one entry.
TEST_F(QueueTest, OpensBySmallestPriorityOneAtATime) {
  auto parent = OpenParent();
  auto welcome = MakeQueued("Welcome", 1001);
  auto daily = MakeQueued("Daily", 1000);
  queue().Enqueue(*welcome);
  queue().Enqueue(*daily);
  queue().Enqueue(*daily);
  EXPECT_EQ(queue().QueueSize(), 2u);

  queue().ShowNext();
  Step(2);
  EXPECT_TRUE(daily->ViewLoaded());
  EXPECT_FALSE(welcome->IsActive());
  EXPECT_EQ(handler->SubControllersOf(*parent).size(), 1u);

  // Calling ShowNext while a popup is open only logs; Welcome stays closed.
  queue().ShowNext();
  EXPECT_TRUE(Logged("[UiQueueManager]::Show QueuedProbe is already Open"));
  EXPECT_FALSE(welcome->IsActive());

  // Closing the open popup removes it and starts the next without another ShowNext. When the last
  // one closes, the completion action runs once.
  daily->Close();
  EXPECT_TRUE(welcome->ViewLoading());
  Step(2);
  welcome->Close();
  EXPECT_EQ(queue().QueueSize(), 0u);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Logged("[UiQueueManager]::Show Cannot show because queue is empty"));
}

// Daily has the smaller number but cannot open, so FreeSpin (1003) is taken instead. After it
// closes, Daily is still queued and still not ready; that also counts as completion, so the action
// can run with a queue that is not empty.
TEST_F(QueueTest, SkipsWhatCannotOpenAndKeepsItQueued) {
  OpenParent();
  auto daily = MakeQueued("Daily", 1000);
  daily->canOpen = false;
  auto freeSpin = MakeQueued("FreeSpin", 1003);
  queue().Enqueue(*daily);
  queue().Enqueue(*freeSpin);
  queue().ShowNext();
  Step(2);
  EXPECT_FALSE(daily->IsActive());
  EXPECT_TRUE(freeSpin->ViewLoaded());
  freeSpin->Close();
  EXPECT_EQ(queue().QueueSize(), 1u);
  EXPECT_TRUE(Logged("[UiQueueManager]::Show No controller ready to open"));
  EXPECT_EQ(completed, 1);
}

// Both refusals, for no parent and for a parent that was made but never opened, leave the entry
// queued and do not run the completion action.
TEST_F(QueueTest, NeedsAnActiveParent) {
  auto daily = MakeQueued("Daily", 1000);
  queue().Enqueue(*daily);
  queue().ShowNext();
  EXPECT_TRUE(Logged("[UiQueueManager]::ShowNext: ParentController is null so not showing."));
  queue().SetParentController(MakeProbe("Closed"));
  queue().ShowNext();
  EXPECT_TRUE(Logged("[UiQueueManager]::ShowNext: ParentController is not active so not showing."));
  EXPECT_FALSE(daily->IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(queue().QueueSize(), 1u);
}

// Only popups opened by the queue itself advance it. Store was opened by hand, so closing it
// neither removes its entry nor signals completion.
TEST_F(QueueTest, AControllerOpenedDirectlyIsIgnored) {
  OpenParent();
  auto store = MakeQueued("Store", 1007);
  queue().Enqueue(*store);
  store->Open();
  Step(2);
  store->Close();
  EXPECT_EQ(queue().QueueSize(), 1u);
  EXPECT_EQ(completed, 0);
}

// The order matters: the parent's view unloads first, then the popup's, and last the parent hears
// that its sub-controller closed. Clearing the journal beforehand removes the opening entries.
TEST_F(QueueTest, ClosingTheParentClosesTheQueuedPopup) {
  auto parent = OpenParent();
  auto daily = MakeQueued("Daily", 1000);
  queue().Enqueue(*daily);
  queue().ShowNext();
  Step(2);
  journal.clear();
  parent->Close();
  EXPECT_EQ(journal, (Journal{"Lobby:ViewUnloaded", "Daily:ViewUnloaded", "Lobby:SubClosed Daily"}));
}

// The disconnect must also make the queue forget the popup it was showing; otherwise closing Daily
// would bring up Welcome.
TEST_F(QueueTest, ADisconnectClearsTheQueue) {
  OpenParent();
  auto daily = MakeQueued("Daily", 1000);
  auto welcome = MakeQueued("Welcome", 1001);
  queue().Enqueue(*daily);
  queue().Enqueue(*welcome);
  queue().ShowNext();
  Step(2);
  services->disconnected.Raise();
  EXPECT_EQ(queue().QueueSize(), 0u);
  daily->Close();  // no longer queued: nothing follows
  EXPECT_FALSE(welcome->IsActive());
}

// The overlay is shown before the composite's view loads, and its hide is the last entry, after
// the composite has reported a successful opening.
TEST_F(QueueTest, ACompositeOpensFromTheQueueBehindTheOverlay) {
  OpenParent();
  auto rewards = Controller::Make<CompositeProbe>(handler.get(), journal, "Rewards");
  queue().Enqueue(*rewards);
  journal.clear();
  queue().ShowNext();
  Step(2);
  rewards->SetCompositeOpenedResult(true);
  EXPECT_EQ(journal, (Journal{"Loading:Show 30", "Rewards:ViewLoaded", "Loading:Hide"}));
}

}  // namespace
}  // namespace kavrik::app::testing
