/*
 * Exercises ReusableCommandExecutor, which runs a list of pages one at a time and moves on, back
 * or over again when the current page asks for it. A request is announced as an "action" event;
 * Back and Replay then wait until the undo is reported, and an "execute" event comes before the
 * next page's Execute. The pages and the executor's events write to the same journal_, so the
 * expected lists show this order across both. Build makes a new executor with its pages, StartAt
 * brings it to a page, and SettleUndos reports the undos still open. Failures are checked in the
 * log and in the crash reporter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "game/commands/page_executor.h"
#include "game/commands/queueable_action_command.h"
#include "tests/game/commands_test_support.h"
#include "tests/game/debug_log_capture.h"

namespace kavrik::game::commands::testing {
namespace {

using app::testing::LogLevel;
using game::testing::DebugLogCapture;

// The enum values index the name tables, so the names must stand in the order of the enumerators,
// and an enumerator without a name would read past the array. Back with NonClick gives
// "Back/NonClick".
std::string Describe(CommandActionType commandAction, UserActionType userAction) {
  static const char* const kActions[] = {"Continue", "Back", "Replay", "AutoContinue", "InteractiveContinue"};
  static const char* const kUsers[] = {"Click", "NonClick", "InteractiveClick"};
  return std::string(kActions[static_cast<int>(commandAction)]) + "/" + kUsers[static_cast<int>(userAction)];
}

// A page that writes "P<id>.Execute" and "P<id>.Undo" to the journal. Its undo is reported when the
// test calls FinishUndo, or inside Undo itself; Execute runs an optional script, and either may throw.
class TestPage : public ReusableCommand {
 public:
  // With the defaults a page just writes to the journal, and its undo stays open until FinishUndo.
  // If undoThrows and undoReportedInside are both set, the exception wins and the undo is not
  // reported.
  struct Script {
    bool undoReportedInside = false;
    bool executeThrows = false;
    bool undoThrows = false;
    std::function<void()> onExecute;
  };

  TestPage(int id, Journal& journal, Script script)
      : id_(id), journal_(journal), script_(std::move(script)) {}

  int Id() const override { return id_; }
  void Execute() override {
    // Written before the script and the exception, so that a failed run still shows in the journal
    // and entries made by the script come after it.
    journal_.push_back(Name() + ".Execute");
    if (script_.onExecute) script_.onExecute();
    if (script_.executeThrows) throw std::runtime_error(Name() + " broke");
  }
  void Undo() override {
    journal_.push_back(Name() + ".Undo");
    if (script_.undoThrows) throw std::runtime_error(Name() + " undo broke");
    if (script_.undoReportedInside) {
      OnUndoCompleted();
    } else {
      undoPending = true;
    }
  }

  void FinishUndo() {
    // Cleared before the report, because the report can lead straight into further undos. If this
    // page were undone again during the call, clearing the flag afterwards would lose that undo.
    undoPending = false;
    OnUndoCompleted();
  }
  // The next three stand in for the user: each passes a request on through the base class, whether
  // or not the page is current. It is up to the executor to ignore a page that is not.
  void Continue(UserActionType userAction = UserActionType::Click) { OnContinue(userAction); }
  void Back(UserActionType userAction = UserActionType::Click) { OnBack(userAction); }
  void Replay(UserActionType userAction = UserActionType::Click) { OnReplay(userAction); }
  void Complete() { OnCompleted(); }

  bool undoPending = false;

 private:
  std::string Name() const { return "P" + std::to_string(id_); }

  int id_;
  // A reference to the fixture's journal, which has to outlive the page.
  Journal& journal_;
  Script script_;
};

// Keeps the texts of logged exceptions and ignores all other calls, so a test can compare the
// whole list and also notice a report too many.
class RecordingCrashReporter final : public app::reporting::ICrashReporter {
 public:
  void Init(std::shared_ptr<core::DeviceInfoBase>) override {}
  void SetUserData(const app::reporting::UserData&) override {}
  void Trace(std::string_view, const app::reporting::MetaData&) override {}
  void Trace(core::LogLevel, std::string_view) override {}
  // The text is copied, since the exception may be gone once the call returns.
  void LogException(const std::exception& exception) override { messages.emplace_back(exception.what()); }
  void Notify(std::string_view, std::optional<std::string_view>) override {}
  std::vector<std::string> messages;
};

TestPage::Script ThrowingExecute() {
  TestPage::Script script;
  script.executeThrows = true;
  return script;
}

TestPage::Script ThrowingUndo() {
  TestPage::Script script;
  script.undoThrows = true;
  return script;
}

class PageExecutorTest : public CommandsTest {
 protected:
  // Pages 0, 1 and 2, with the script given for each id; the executor's events go to the journal.
  void Build(std::vector<TestPage::Script> scripts = {{}, {}, {}}) {
    // A test may call Build once per case. The pages, the executor and the completion counter are
    // replaced, but journal_, names_ and the crash reporter's messages carry over.
    pages_.clear();
    pages_executor_ = std::make_shared<ReusableCommandExecutor>(crash_);
    for (std::size_t id = 0; id < scripts.size(); ++id) {
      // A page's id is its index in the list, so "P1" in the journal is the page at index 1.
      pages_.push_back(std::make_shared<TestPage>(static_cast<int>(id), journal_, scripts[id]));
      pages_executor_->Add(pages_.back());
    }
    // All subscriptions are made before Execute, as the first page's events are sent inside that
    // call.
    pages_executor_->OnCurrentCommandNameEvent().Subscribe(
        [this](const std::string& name) { names_.push_back(name); });
    pages_executor_->OnCurrentCommandActionEvent().Subscribe(
        [this](CommandActionType a, UserActionType u) { journal_.push_back("action:" + Describe(a, u)); });
    pages_executor_->OnCurrentCommandExecuteEvent().Subscribe(
        [this](CommandActionType a, UserActionType u) { journal_.push_back("execute:" + Describe(a, u)); });
    completions_ = CountCompletions(*pages_executor_);
  }

  // Starts the executor and continues until page `index` runs; the journal starts empty after it.
  void StartAt(int index) {
    // Execute runs page 0 and each Continue runs the next, so StartAt(2) continues pages 0 and 1.
    // The index must be that of an existing page.
    pages_executor_->Execute();
    for (int page = 0; page < index; ++page) pages_[page]->Continue();
    journal_.clear();
  }

  // Reports every pending undo, as the pages' restoring animations end; bounded.
  void SettleUndos() {
    // One finished undo can open another. Going back from page 2, the first round finishes P2,
    // which opens the undo of P1, a page this round has already passed; the second round finishes
    // P1 and the third finds nothing. The limit turns an endless series into a failure instead of
    // a hang.
    for (int round = 0; round < 10; ++round) {
      bool any = false;
      for (const auto& page : pages_) {
        if (!page->undoPending) continue;
        any = true;
        page->FinishUndo();
      }
      if (!any) return;
    }
    FAIL() << "undos never settled";
  }

  std::shared_ptr<RecordingCrashReporter> crash_ = std::make_shared<RecordingCrashReporter>();
  std::vector<std::shared_ptr<TestPage>> pages_;
  std::shared_ptr<ReusableCommandExecutor> pages_executor_;
  std::vector<std::string> names_;
  std::shared_ptr<int> completions_;
};

TEST_F(PageExecutorTest, ContinueRunsThePagesInOrderAndPassingTheLastCompletesTheExecutor) {
  // The fixture's log probe is given up before the debug capture is set up, so this test must read
  // debugLog and leave log_ alone.
  log_.reset();
  const DebugLogCapture debugLog;
  Build();
  // No page has run yet.
  EXPECT_EQ(pages_executor_->PageId(), -1);
  pages_executor_->Execute();
  // A second Execute on a started executor is ignored; the journal below holds a single
  // "P0.Execute".
  pages_executor_->Execute();
  EXPECT_TRUE(pages_executor_->IsStarted());
  EXPECT_EQ(journal_, (Journal{"execute:Continue/NonClick", "P0.Execute"}));
  pages_[0]->Continue(UserActionType::Click);
  pages_[0]->Continue(UserActionType::Click);  // no longer current: not listened to
  pages_[1]->Continue(UserActionType::InteractiveClick);
  EXPECT_EQ(pages_executor_->PageId(), 2);
  EXPECT_EQ(*completions_, 0);
  // Continuing past the last page still announces the action, but no "execute" event follows: the
  // executor completes instead, and PageId stays at 2.
  pages_[2]->Continue(UserActionType::NonClick);

  EXPECT_EQ(journal_,
            (Journal{"execute:Continue/NonClick", "P0.Execute", "action:Continue/Click",
                     "execute:Continue/Click", "P1.Execute", "action:Continue/InteractiveClick",
                     "execute:Continue/InteractiveClick", "P2.Execute", "action:Continue/NonClick"}));
  // The name event carries the page's class name, once for each page run, which is why all three
  // are alike.
  EXPECT_EQ(names_, (std::vector<std::string>{"TestPage", "TestPage", "TestPage"}));
  EXPECT_EQ(*completions_, 1);
  EXPECT_TRUE(pages_executor_->IsCompleted());
  EXPECT_EQ(pages_executor_->PageId(), 2);
  EXPECT_EQ(pages_executor_->TotalPageCount(), 3);
  EXPECT_EQ(pages_executor_->LastPageId(), 2);
  EXPECT_TRUE(
      debugLog.Has("[ReusableCommandExecutor]::ExecuteCurrentCommand[PageTestPage]: Executed. (Index=1)"));
  EXPECT_TRUE(debugLog.Has("[ReusableCommandExecutor]::ExecuteCurrentCommand: Is Completed."));

  // Completion is final: a restarted executor runs nothing.
  journal_.clear();
  // Without this the second Execute would stop at the "already started" check and never reach the
  // one for completion.
  pages_executor_->SetIsStarted(false);
  pages_executor_->Execute();
  EXPECT_EQ(journal_, Journal{});
  EXPECT_EQ(*completions_, 1);
  EXPECT_TRUE(debugLog.HasAt(
      LogLevel::Warn, "[ReusableCommandExecutor]::ExecuteCurrentCommand: IsCompleted so not execute."));
}

TEST_F(PageExecutorTest, BackAndReplayUndoFirstThenRunAgainAndStillListenToTheRerunPage) {
  struct Case {
    std::string name;
    int startPage;
    std::function<void(TestPage&)> ask;
    Journal expected;
    int rerunPage;
  };
  // Page 0 has nothing before it, so Back undoes and reruns page 0 itself. From page 2, both page
  // 2 and page 1 are undone, so that page 1 runs again from the state it first started in.
  const Case cases[] = {
      {"back on page 0",
       0,
       [](TestPage& page) { page.Back(UserActionType::Click); },
       {"action:Back/Click", "P0.Undo", "execute:Back/Click", "P0.Execute"},
       0},
      {"back on page 2",
       2,
       [](TestPage& page) { page.Back(UserActionType::NonClick); },
       {"action:Back/NonClick", "P2.Undo", "P1.Undo", "execute:Back/NonClick", "P1.Execute"},
       1},
      {"replay on page 1",
       1,
       [](TestPage& page) { page.Replay(UserActionType::InteractiveClick); },
       {"action:Replay/InteractiveClick", "P1.Undo", "execute:Replay/InteractiveClick", "P1.Execute"},
       1},
  };
  // An undo may be reported inside Undo, so that the whole move happens within the request, or
  // later through SettleUndos. Both ways must give the same journal.
  for (const bool reportedInside : {false, true}) {
    for (const Case& test : cases) {
      SCOPED_TRACE(test.name +
                   (reportedInside ? ", undo reported inside Undo" : ", undo reported after Undo"));
      TestPage::Script script;
      script.undoReportedInside = reportedInside;
      Build({script, script, script});
      StartAt(test.startPage);
      test.ask(*pages_[test.startPage]);
      SettleUndos();
      EXPECT_EQ(journal_, test.expected);
      EXPECT_EQ(pages_executor_->PageId(), test.rerunPage);

      journal_.clear();
      // The rerun page must be listened to again, and just once: a lost subscription would give an
      // empty journal, a doubled one extra entries.
      pages_[test.rerunPage]->Continue();
      EXPECT_EQ(journal_, (Journal{"action:Continue/Click", "execute:Continue/Click",
                                   "P" + std::to_string(test.rerunPage + 1) + ".Execute"}));
    }
  }
  // Comes from the case on page 0, where the previous index would be 0 - 1 = -1.
  EXPECT_TRUE(log_->Has(LogLevel::Warn,
                        "[ReusableCommandExecutor]::OnBack: Back to first command. Handle "
                        "ArgumentOutOfRangeException for Index=-1"));
}

TEST_F(PageExecutorTest, APageMissingAtTheIndexIsLoggedAndNothingRuns) {
  struct Case {
    std::string name;
    bool nullSecondPage;
    bool clearWhileRunning;
  };
  const Case cases[] = {{"null page", true, false}, {"pages cleared under the running page", false, true}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Starts with one page; the rest is added by hand so that index 1 can hold a null page with a
    // valid one behind it. The executor must not skip the null to reach that page.
    Build({{}});
    auto last = std::make_shared<TestPage>(2, journal_, TestPage::Script{});
    if (test.nullSecondPage) pages_executor_->Add(nullptr);
    pages_executor_->Add(last);
    StartAt(0);
    // Empties the executor's list while page 0 is still running. The page is kept alive by pages_
    // and is still heard, so its Continue is announced but finds nothing at index 1.
    if (test.clearWhileRunning) pages_executor_->Clear();
    pages_[0]->Continue();
    EXPECT_EQ(journal_, (Journal{"action:Continue/Click"}));
    EXPECT_TRUE(
        log_->Has(LogLevel::Error, "[ReusableCommandExecutor]::ExecuteCurrentCommand: Index=1 is null."));
    // A missing page is an error and not the end of the list: the executor does not complete, and
    // PageId stays on the last page that ran.
    EXPECT_FALSE(pages_executor_->IsCompleted());
    EXPECT_EQ(pages_executor_->PageId(), 0);
  }
  // Relies on the last case having cleared the list, so that the null is now its one entry. A null
  // page has no id, and LastPageId answers -1.
  pages_executor_->Add(nullptr);
  EXPECT_EQ(pages_executor_->LastPageId(), -1);
}

TEST_F(PageExecutorTest, AFailingPageIsReportedAndCanStillContinue) {
  struct Case {
    std::string name;
    // The page that gets the failing script. The trigger acts on page 1 in each case, so the two
    // can differ.
    int scriptedPage;
    TestPage::Script script;
    std::function<void(TestPage&)> trigger;
    std::string report;
  };
  const Case cases[] = {
      {"execute throws", 1, ThrowingExecute(), [](TestPage&) {},
       "[ReusableCommandExecutor]::ExecuteCurrentCommand: P1 broke"},
      {"undo throws on replay", 1, ThrowingUndo(), [](TestPage& page) { page.Replay(); },
       "[ReusableCommandExecutor]::OnReplay: P1 undo broke"},
      {"undo throws on back", 1, ThrowingUndo(), [](TestPage& page) { page.Back(); },
       "[ReusableCommandExecutor]::OnBack: P1 undo broke"},
      {"the previous page's undo throws on back", 0, ThrowingUndo(),
       [](TestPage& page) {
         // Page 1 is undone first and without trouble. Its report then starts the undo of page 0,
         // and that is the one that throws.
         page.Back();
         page.FinishUndo();
       },
       "[ReusableCommandExecutor]::OnBackToPreviousCommand: P0 undo broke"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The reporter is shared by all cases, and the check below expects exactly one message.
    crash_->messages.clear();
    std::vector<TestPage::Script> scripts(3);
    scripts[test.scriptedPage] = test.script;
    Build(scripts);
    StartAt(1);
    test.trigger(*pages_[1]);
    EXPECT_TRUE(log_->Has(LogLevel::Warn, test.report));
    EXPECT_EQ(crash_->messages, std::vector<std::string>{test.report});
    // The failed move leaves page 1 current, also when it was the undo of page 0 that threw.
    EXPECT_EQ(pages_executor_->PageId(), 1);

    journal_.clear();
    // The page must still be listened to after the failure, or the user would be stuck on it.
    pages_[1]->Continue();
    EXPECT_EQ(journal_, (Journal{"action:Continue/Click", "execute:Continue/Click", "P2.Execute"}));
  }
}

TEST_F(PageExecutorTest, APageWhoseQueuedCommandThrowsStillGoesOnFromTheQueue) {
  TestPage::Script animated;
  animated.onExecute = [this] {
    // The page puts its work into the command queue: an animation that throws, then the action
    // that continues. If the failure stopped the queue, the page would never go on.
    Executor().Enqueue(Scripted("deal", {.throws = true}));
    Executor().Enqueue(
        std::make_shared<QueueableActionCommand>([this] { pages_[0]->Continue(UserActionType::NonClick); }));
  };
  Build({animated, {}});
  pages_executor_->Execute();
  // One frame plays it all. Enqueue starts nothing by itself, so page 0's Execute has returned
  // before "deal" begins.
  Frame();
  EXPECT_EQ(journal_, (Journal{"execute:Continue/NonClick", "P0.Execute", "deal.Execute", "deal.Terminate",
                               "deal.Completed", "action:Continue/NonClick", "execute:Continue/NonClick",
                               "P1.Execute"}));
  EXPECT_TRUE(log_->Has(LogLevel::Error, "deal broke"));
}

TEST_F(PageExecutorTest, ClosingMidPageFinishesTheQueueAndTerminatingIgnoresEveryLaterRequest) {
  TestPage::Script animated;
  animated.onExecute = [this] { Executor().Enqueue(Scripted("deal")); };
  Build({{}, animated, {}});
  StartAt(1);
  // Starts "deal", so that the force below finds a running command to finish; in an idle queue it
  // would be dropped unexecuted.
  Frame();
  pages_[1]->Back();  // its undo is still restoring the table when the tutorial closes

  Executor().ForceToFinish();
  // Forcing the page executor does not complete it, in contrast to the command queue above.
  pages_executor_->ForceToFinish();
  EXPECT_FALSE(pages_executor_->IsCompleted());
  pages_executor_->Terminate();
  // The undo begun before the termination is reported late. Without the check for termination it
  // would go on to undo page 0.
  pages_[1]->FinishUndo();
  pages_[1]->Continue();
  pages_[1]->Replay();
  // Clears the started state, so that Execute is not ignored merely because the executor was
  // running; it is the termination that has to stop it.
  pages_executor_->SetIsStarted(false);
  pages_executor_->Execute();

  EXPECT_EQ(journal_,
            (Journal{"deal.Execute", "action:Back/Click", "P1.Undo", "deal.Force", "deal.Completed"}));
  EXPECT_EQ(Executor().CurrentCommand(), nullptr);
  EXPECT_FALSE(pages_executor_->IsCompleted());
  EXPECT_EQ(*completions_, 0);
  // Terminating empties the list, so the count is 0 and the last id -1, but the executor still
  // tells which page it was on.
  EXPECT_EQ(pages_executor_->PageId(), 1);
  EXPECT_EQ(pages_executor_->TotalPageCount(), 0);
  EXPECT_EQ(pages_executor_->LastPageId(), -1);
  // Requests refused after a termination are logged as Info, since late ones are expected when a
  // tutorial closes midway.
  for (const char* text :
       {"[ReusableCommandExecutor]::Terminate",
        "[ReusableCommandExecutor]::OnBackToPreviousCommand: is Terminated so not execute.",
        "[ReusableCommandExecutor]::OnContinue: is Terminated so not execute.",
        "[ReusableCommandExecutor]::OnReplay: is Terminated so not execute."}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(log_->Has(LogLevel::Info, text));
  }
}

TEST_F(PageExecutorTest, PagesThatOutliveTheirExecutorAreNeverHeardBy) {
  Build();
  StartAt(1);
  pages_[1]->Back();
  // Destroys the executor while pages_ still holds the pages and the undo of page 1 is open.
  pages_executor_.reset();
  // Both calls would run into a destroyed object if a page kept its link to the executor. The
  // journal must end with the undo made before.
  pages_[1]->FinishUndo();
  pages_[1]->Continue();
  EXPECT_EQ(journal_, (Journal{"action:Back/Click", "P1.Undo"}));
}

}  // namespace
}  // namespace kavrik::game::commands::testing
