/*
 * Plays pages by index: ExecuteCurrentCommand runs the page at currentIndex_, and the page's
 * requests come back through the handlers SubscribeTo installs. Continue moves the index on and
 * runs the next page, while back and replay go through UndoThen, which waits for the page to
 * report its undo before taking the next step. Running past the last page completes the executor.
 * Exceptions in these steps end in Reported, and Terminate turns later requests into log lines.
 */
#include "game/commands/page_executor.h"

#include <typeinfo>
#include <utility>

#include "app/reporting/logger.h"
#include "app/startup/package_provider.h"
#include "core/util/exception.h"
#include "core/util/type_name.h"
#include "game/commands/flag_scope.h"

namespace kavrik::game::commands {

using app::reporting::Logger;

namespace {

// The page's class name without its namespaces, as the tutorial tracks it.
std::string ClassNameOf(const ReusableCommand& page) {
  // The search starts at the first '<', so colons in template arguments are not matched:
  // a::Page<b::C> gives Page<b::C>. Without a '<' it covers the whole name.
  const std::string full = core::DemangledName(typeid(page));
  const std::size_t colon = full.rfind("::", full.find('<'));
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

ReusableCommandExecutor::ReusableCommandExecutor(
    std::shared_ptr<app::reporting::ICrashReporter> crashReporter)
    : crashReporter_(std::move(crashReporter)) {}

ReusableCommandExecutor::~ReusableCommandExecutor() { Unsubscribe(); }

void ReusableCommandExecutor::Add(std::shared_ptr<ReusableCommand> page) {
  reusableCommands_.push_back(std::move(page));
}

int ReusableCommandExecutor::LastPageId() const {
  if (reusableCommands_.empty() || !reusableCommands_.back()) return -1;
  return reusableCommands_.back()->Id();
}

void ReusableCommandExecutor::Execute() {
  if (isStarted_ || isTerminated_) return;
  const auto self = Pin();
  isStarted_ = true;
  ExecuteCurrentCommand(CommandActionType::Continue, UserActionType::NonClick);
}

// Raises no completion itself. The flag is set first, so that anything triggered by dropping the
// pages finds the executor terminated.
void ReusableCommandExecutor::Terminate() {
  Logger::Info("[ReusableCommandExecutor]::Terminate");
  isTerminated_ = true;
  // Holding no pages includes the one that ran last: it goes now, and its scripts with it. Its
  // requests still reach the handlers, which ignore them, until it is gone.
  stoppedAtPageId_ = PageId();
  subscribedPage_.reset();
  currentCommand_.reset();
  reusableCommands_.clear();
}

void ReusableCommandExecutor::ExecuteCurrentCommand(CommandActionType commandAction,
                                                    UserActionType userAction) {
  if (LogIfTerminated("ExecuteCurrentCommand")) return;
  if (IsCompleted()) {
    Logger::Warn("[ReusableCommandExecutor]::ExecuteCurrentCommand: IsCompleted so not execute.");
    return;
  }
  if (currentIndex_ < 0) {
    Logger::Warn(
        "[ReusableCommandExecutor]::ExecuteCurrentCommand: Back to first command. Handle "
        "ArgumentOutOfRangeException for Index={0}",
        currentIndex_);
    currentIndex_ = 0;
  }
  // With three pages the indices are 0 to 2; continuing from index 2 makes it 3, which ends the
  // run.
  if (currentIndex_ == TotalPageCount()) {
    Logger::Debug("[ReusableCommandExecutor]::ExecuteCurrentCommand: Is Completed.");
    OnCommandCompleted();
    return;
  }
  Reported("ExecuteCurrentCommand", [&] { RunPageAtIndex(commandAction, userAction); });
}

void ReusableCommandExecutor::RunPageAtIndex(CommandActionType commandAction, UserActionType userAction) {
  // Copied because the page may ask to continue inside its Execute, which moves currentIndex_
  // before the log line below is written.
  const int index = currentIndex_;
  // This local reference keeps the page alive through its Execute even if that leads to Terminate,
  // which clears the list.
  const std::shared_ptr<ReusableCommand> page = index < TotalPageCount() ? reusableCommands_[index] : nullptr;
  if (!page) {
    Logger::Error("[ReusableCommandExecutor]::ExecuteCurrentCommand: Index={0} is null.", index);
    return;
  }
  currentCommand_ = page;
  const std::string name = ClassNameOf(*page);
  onCurrentCommandNameEvent_.Raise(name);
  onCurrentCommandExecuteEvent_.Raise(commandAction, userAction);
  // Subscribed before Execute, or a request raised inside it would be lost.
  SubscribeTo(page);
  page->Execute();
  Logger::Debug("[ReusableCommandExecutor]::ExecuteCurrentCommand[Page{0}]: Executed. (Index={1})", name,
                index);
}

void ReusableCommandExecutor::OnContinue(UserActionType userAction) {
  if (LogIfTerminated("OnContinue")) return;
  Reported("OnContinue", [&] {
    onCurrentCommandActionEvent_.Raise(CommandActionType::Continue, userAction);
    // Dropped before the index moves, so a second request from the page being left cannot skip a
    // page.
    Unsubscribe();
    ++currentIndex_;
    ExecuteCurrentCommand(CommandActionType::Continue, userAction);
  });
}

// Going back takes two undos: from index 2, the page at 2 is undone, then the page at 1, and the
// page at 1 runs again. The index changes only in the second step, after the first undo has been
// reported.
void ReusableCommandExecutor::OnBack(UserActionType userAction) {
  if (LogIfTerminated("OnBack")) return;
  Reported("OnBack", [&] {
    onCurrentCommandActionEvent_.Raise(CommandActionType::Back, userAction);
    UndoThen(CurrentCommand(), [this, userAction] { OnBackToPreviousCommand(userAction); }, {});
  });
}

void ReusableCommandExecutor::OnBackToPreviousCommand(UserActionType userAction) {
  if (LogIfTerminated("OnBackToPreviousCommand")) return;
  // A failure leaves the executor on the page that asked to go back, still listening to it, so the
  // tutorial can go on from there.
  const int index = currentIndex_;
  // currentCommand_ is still the page that asked, since RunPageAtIndex replaces it only when a
  // page is about to run. A failure in that run is caught inside ExecuteCurrentCommand and does
  // not come here.
  const auto stayOnPage = [this, index] {
    currentIndex_ = index;
    if (currentCommand_) SubscribeTo(currentCommand_);
  };
  Reported(
      "OnBackToPreviousCommand",
      [&] {
        Unsubscribe();
        --currentIndex_;
        if (currentIndex_ < 0) {
          Logger::Warn(
              "[ReusableCommandExecutor]::OnBack: Back to first command. Handle ArgumentOutOfRangeException "
              "for "
              "Index={0}",
              currentIndex_);
          currentIndex_ = 0;
          // The first page was already undone in OnBack, so it runs again without a second undo.
          ExecuteCurrentCommand(CommandActionType::Back, userAction);
          return;
        }
        const std::shared_ptr<ReusableCommand> previous =
            currentIndex_ < TotalPageCount() ? reusableCommands_[currentIndex_] : nullptr;
        if (!previous)
          throw core::InvalidOperationException(core::Format("Index={0} is null.", currentIndex_));
        UndoThen(*previous,
                 [this, userAction] { ExecuteCurrentCommand(CommandActionType::Back, userAction); }, {});
      },
      stayOnPage);
}

void ReusableCommandExecutor::OnReplay(UserActionType userAction) {
  if (LogIfTerminated("OnReplay")) return;
  Reported("OnReplay", [&] {
    onCurrentCommandActionEvent_.Raise(CommandActionType::Replay, userAction);
    // Running the page again subscribes the handlers anew, so they go before that run.
    UndoThen(
        CurrentCommand(),
        [this, userAction] { ExecuteCurrentCommand(CommandActionType::Replay, userAction); },
        [this] { Unsubscribe(); });
  });
}

// Sets the follow-up on the page, then calls Undo. A report made inside Undo is only noted, and
// `then` runs once Undo and afterUndo are over; a later report runs it directly. If Undo throws,
// neither function runs here and the exception goes to the caller.
void ReusableCommandExecutor::UndoThen(ReusableCommand& page, const std::function<void()>& then,
                                       const std::function<void()>& afterUndo) {
  struct Progress {
    bool insideUndo = false;
    bool reportedInside = false;
  };
  // Shared with the action, which the page may keep and call long after this method has returned.
  const auto progress = std::make_shared<Progress>();
  page.SetOnUndoProgressCompletedAction(Guard([progress, then] {
    if (progress->insideUndo) {
      progress->reportedInside = true;
    } else {
      then();
    }
  }));
  {
    // A failing Undo leaves later reports of the page free to go on.
    const FlagScope inside(progress->insideUndo);
    page.Undo();
  }
  if (afterUndo) afterUndo();
  if (progress->reportedInside) then();
}

// Drops the former subscription first, so a page run again does not have its requests handled
// twice.
void ReusableCommandExecutor::SubscribeTo(const std::shared_ptr<ReusableCommand>& page) {
  Unsubscribe();
  subscribedPage_ = page;
  continueToken_ = page->OnContinueEvent().Subscribe(Handler(&ReusableCommandExecutor::OnContinue));
  backToken_ = page->OnBackEvent().Subscribe(Handler(&ReusableCommandExecutor::OnBack));
  replayToken_ = page->OnReplayEvent().Subscribe(Handler(&ReusableCommandExecutor::OnReplay));
}

void ReusableCommandExecutor::Unsubscribe() {
  if (!subscribedPage_) return;
  subscribedPage_->OnContinueEvent().Unsubscribe(continueToken_);
  subscribedPage_->OnBackEvent().Unsubscribe(backToken_);
  subscribedPage_->OnReplayEvent().Unsubscribe(replayToken_);
  subscribedPage_.reset();
}

ReusableCommand& ReusableCommandExecutor::CurrentCommand() const {
  if (!currentCommand_) throw core::InvalidOperationException("No page is running.");
  return *currentCommand_;
}

// The page can outlive the executor, so the action holds only a weak mark and tests it before
// touching `this`. The pin then keeps the executor until the action ends.
std::function<void()> ReusableCommandExecutor::Guard(std::function<void()> action) {
  return [this, action = std::move(action), alive = std::weak_ptr<const bool>(alive_)] {
    if (alive.expired()) return;
    const auto self = Pin();
    action();
  };
}

std::function<void(UserActionType)> ReusableCommandExecutor::Handler(
    void (ReusableCommandExecutor::*handler)(UserActionType)) {
  return [this, handler, alive = std::weak_ptr<const bool>(alive_)](UserActionType userAction) {
    if (alive.expired()) return;
    const auto self = Pin();
    (this->*handler)(userAction);
  };
}

bool ReusableCommandExecutor::LogIfTerminated(const char* operation) const {
  if (!isTerminated_) return false;
  Logger::Info("[ReusableCommandExecutor]::{0}: is Terminated so not execute.", operation);
  return true;
}

// onFailure runs outside the try block, so an exception from it goes to the caller.
void ReusableCommandExecutor::Reported(const char* operation, const std::function<void()>& body,
                                       const std::function<void()>& onFailure) {
  try {
    body();
  } catch (...) {
    ReportFailure(operation, std::current_exception());
    if (onFailure) onFailure();
  }
}

void ReusableCommandExecutor::ReportFailure(const char* operation, const std::exception_ptr& error) const {
  const std::string message =
      core::Format("[ReusableCommandExecutor]::{0}: {1}", operation, core::DescribeException(error).message);
  Logger::Warn("{0}", message);
  std::shared_ptr<app::reporting::ICrashReporter> reporter = crashReporter_;
  if (!reporter) {
    const auto provider = app::PackageProvider::Instance();
    if (provider) reporter = provider->CrashReporter();
  }
  if (reporter) reporter->LogException(core::Exception(message));
}

}  // namespace kavrik::game::commands
