// The top-message bar and the tips bar: de-duplication, queueing while the view loads,
// persistent messages, tip durations, and the bar's view loaded and unloaded with its queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/popup_test_views.h"

namespace kavrik::app {
namespace {

using controllers::Tips;
using controllers::TipsTopPopupController;
using controllers::TopPopupController;
using Strings = std::vector<std::string>;

class TopMessageTest : public testing::PopupTest {
 protected:
  static TopPopupController& Top() { return *TopPopupController::Instance(); }
  // Frames until the bar's view has arrived and opened.
  static void Load() { Step(3); }
};

// The second trigger is dropped outright: the text is neither shown twice nor left in the queue.
// Once the message leaves, the same text is accepted again, which is why the log holds two "Shows
// Message" lines although the method was called three times.
TEST_F(TopMessageTest, SameMessageWhileOnScreenShowsOnceAndAgainAfterItLeft) {
  Top().TriggerMessage("No connection", false);
  Load();
  ASSERT_NE(testing::TestTopView::last, nullptr);
  Top().TriggerMessage("No connection", false);
  EXPECT_EQ(testing::TestTopView::last->shown, Strings{"No connection"});
  EXPECT_EQ(Top().QueuedCount(), 0u);
  testing::TestTopView::last->Leave();
  EXPECT_FALSE(Top().ViewLoaded()) << "an empty queue closes the bar";
  Top().TriggerMessage("No connection", false);
  Load();
  // `last` is read afresh here because the bar was closed in between. One entry, not two, means
  // the reopened bar starts with an empty record.
  EXPECT_EQ(testing::TestTopView::last->shown, Strings{"No connection"});
  EXPECT_EQ(CountLogged("[TopPopupController]: Shows Message : No connection"), 2);
}

// Four triggers leave three waiting entries, since duplicates are also checked against messages
// that have not been shown yet. Nothing reaches a view until Load has run its frames, and from
// then on each Leave brings up the next entry.
TEST_F(TopMessageTest, MessagesTriggeredWhileLoadingShowInTurnThenViewUnloads) {
  Top().TriggerMessage("one", false);
  Top().TriggerMessage("two", false);
  Top().TriggerMessage("two", false);  // already waiting
  // This is the only trigger that passes true. The close button belongs to the bar as a whole, so
  // it is expected even while "one", triggered with false, is on screen.
  Top().TriggerMessage("three", true);
  EXPECT_TRUE(Top().ViewLoading());
  EXPECT_EQ(Top().QueuedCount(), 3u);
  Load();
  auto* view = testing::TestTopView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->closeButton) << "the latest trigger's wish wins";
  EXPECT_EQ(view->shown, Strings{"one"});
  view->Leave();
  view->Leave();
  EXPECT_EQ(view->shown, (Strings{"one", "two", "three"}));
  EXPECT_TRUE(Top().ViewLoaded());
  // The third Leave finds nothing waiting, so the view is unloaded and the controller goes
  // inactive.
  view->Leave();
  EXPECT_FALSE(Top().ViewLoaded());
  EXPECT_FALSE(Top().IsActive());
}

// A persistent message takes its turn in the same queue as timed ones: it appears only after
// "timed" has left. The test view records it with a "persistent:" prefix, which lets the
// expectations tell the two kinds apart.
TEST_F(TopMessageTest, PersistentMessageStaysUntilHidden) {
  Top().TriggerMessage("timed", false);
  Top().TriggerPersistentMessage("Reconnecting", false);
  Load();
  auto* view = testing::TestTopView::last;
  view->Leave();
  EXPECT_EQ(view->shown, (Strings{"timed", "persistent:Reconnecting"}));
  Top().TriggerPersistentMessage("Reconnecting", false);  // on screen: dropped
  EXPECT_EQ(Top().LatestMessage(), "Reconnecting");
  EXPECT_TRUE(Top().ViewLoaded());
  // With nothing else queued, hiding the persistent message also closes the bar.
  Top().HidePersistentMessage();
  EXPECT_FALSE(Top().ViewLoaded());
  // The same text now goes through the ordinary path. Its entry has no prefix and it is not taken
  // for a duplicate, so hiding must clear both the persistent state and the remembered text.
  Top().TriggerMessage("Reconnecting", false);
  Load();
  EXPECT_EQ(testing::TestTopView::last->shown, Strings{"Reconnecting"}) << "no longer persistent";
}

// Covers the gap between the start of the hide and its end. A message that arrives there must be
// kept and shown by a new view after FinishHide; showing it at once would put it on a view about
// to vanish.
TEST_F(TopMessageTest, MessageArrivingWhileBarClosesOpensItAgain) {
  testing::TestView::animate = true;  // the hide waits for FinishHide
  Top().TriggerMessage("first", false);
  Load();
  auto* first = testing::TestTopView::last;
  // The counter is static and may already be above zero, so the later check compares with this
  // baseline and not with a fixed number.
  const int viewsBefore = testing::TestTopView::initialized;
  first->FinishShow();
  first->Leave();
  ASSERT_TRUE(Top().IsClosing());
  Top().TriggerMessage("second", false);
  EXPECT_EQ(first->shown, Strings{"first"}) << "nothing is shown on a view that is going away";
  first->FinishHide();
  Load();
  ASSERT_EQ(testing::TestTopView::initialized, viewsBefore + 1) << "a new view was made";
  testing::TestTopView::last->FinishShow();
  EXPECT_EQ(testing::TestTopView::last->shown, Strings{"second"});
}

// Load is never called, so both messages are still waiting when Clear runs.
TEST_F(TopMessageTest, ClearDropsWaitingMessages) {
  Top().TriggerMessage("one", false);
  Top().TriggerMessage("two", false);
  Top().Clear();
  EXPECT_EQ(Top().QueuedCount(), 0u);
}

// The automatic time is 0.05 seconds per character with a floor of 4 seconds: 100 characters give
// 5.0, while 20 would give 1.0 and are raised to 4.0. The accented row has 102 UTF-16 units but
// 104 bytes, so 5.1 proves that bytes are not counted. -1 asks for the automatic time; -2 is
// stored as given.
TEST(TipsTest, ShowTimeFollowsTextLengthWhenAsked) {
  struct Case {
    const char* name;
    std::string message;
    float showTime;
    float expected;
  };
  const Case cases[] = {
      {"100 characters", std::string(100, 'a'), Tips::kAutoShowTime, 5.0f},
      {"20 characters", std::string(20, 'a'), Tips::kAutoShowTime, 4.0f},
      {"80 characters, the threshold", std::string(80, 'a'), Tips::kAutoShowTime, 4.0f},
      {"counted in UTF-16 units", std::string(50, 'a') + std::string(50, 'a') + "\xC3\xA9\xC3\xA9", -1.0f,
       5.1f},
      {"explicit time kept", std::string(200, 'a'), 2.5f, 2.5f},
      {"other negative kept", "short", -2.0f, -2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(Tips(c.message, c.showTime, "Header").ShowTime(), c.expected);
  }
}

// Message, show time and action decide equality. Tips that differ only in their header are equal,
// so their hashes must match too.
TEST(TipsTest, EqualityIgnoresHeaderAndComparesActionByIdentity) {
  const Tips a("Throw a card", 4.0f, "Tip 1");
  EXPECT_EQ(a, Tips("Throw a card", 4.0f, "Tip 2"));
  EXPECT_EQ(std::hash<Tips>{}(a), std::hash<Tips>{}(Tips("Throw a card", 4.0f, "Tip 2")));
  EXPECT_NE(a, Tips("Throw a card", 5.0f, "Tip 1"));
  EXPECT_NE(a, Tips("Fold", 4.0f, "Tip 1"));
  const Tips withAction("Throw a card", 4.0f, "Tip 1", [] {});
  EXPECT_NE(a, withAction);
  // Lambdas cannot be compared by content, so a copy equals its source only because both refer to
  // the same action.
  const Tips copy = withAction;  // NOLINT(performance-unnecessary-copy-initialization): the copy is tested
  EXPECT_EQ(copy, withAction);
}

class TipsBarTest : public testing::PopupTest {
 protected:
  static TipsTopPopupController& Bar() { return *TipsTopPopupController::Instance(); }
};

// A missing tip and a tip with empty text are ignored. The first tip's 12 characters would give
// 0.6 seconds, so the 4-second floor applies.
TEST_F(TipsBarTest, EqualTipsAreDroppedAndANewTipCutsTheCurrentShort) {
  int firstDone = 0;
  Bar().TriggerMessage(Tips("Throw a card", -1.0f, "Tip", [&] { ++firstDone; }));
  Bar().TriggerMessage(std::nullopt);
  Bar().TriggerMessage(Tips("", -1.0f, "Tip"));
  Step(3);
  auto* view = testing::TestTipsView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shown, Strings{"Tip|Throw a card|4.000000"});
  EXPECT_TRUE(Logged("[TipsTopPopupController]::ProcessMessages[t=4]: Throw a card"));
  // No frames are stepped after this call, so the cut and the change to the new tip happen inside
  // TriggerMessage. The tip with "Header B" is then dropped, leaving two shown entries.
  Bar().TriggerMessage(Tips("Fold now", 3.0f, "Header A"));
  Bar().TriggerMessage(Tips("Fold now", 3.0f, "Header B"));  // equal to the waiting one
  EXPECT_EQ(view->hiddenEarly, 1);
  EXPECT_EQ(firstDone, 1) << "the cut tip's action still runs";
  EXPECT_EQ(view->shown, (Strings{"Tip|Throw a card|4.000000", "Header A|Fold now|3.000000"}));
  EXPECT_EQ(Bar().QueuedCount(), 0u);
  // Stands in for the view reporting that the second tip has run its time; with an empty queue the
  // bar unloads.
  Bar().OnMessageShowed();
  EXPECT_FALSE(Bar().ViewLoaded());
}

TEST_F(TipsBarTest, TerminateEmptiesTheQueueAndCloses) {
  Bar().TriggerMessage(Tips("one", 4.0f, "H"));
  Step(3);
  Bar().Terminate();
  EXPECT_FALSE(Bar().ViewLoaded());
  EXPECT_EQ(Bar().QueuedCount(), 0u);
}

}  // namespace
}  // namespace kavrik::app
