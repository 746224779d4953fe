// ReusableCommandExecutor: runs the pages of a scripted sequence (the tutorial) by index. The page
// at the current index runs; its continue moves the index on, its back undoes it and then undoes
// and re-runs the page before it, its replay undoes and re-runs it. When the index passes the
// last page the executor completes as a QueueableCommand.
//
// Execute starts the sequence once (with Continue, NonClick). Before a page runs the executor
// raises OnCurrentCommandNameEvent (the page's class name) and OnCurrentCommandExecuteEvent (the
// action that led to it); a page's request raises OnCurrentCommandActionEvent. It listens to one
// page at a time, the current one.
//
// Indices: one below 0 is corrected to 0 with a Warn line; a page missing at the index (a null
// page, or pages cleared under a running page) logs an Error and nothing runs. A failure in a
// page or in a handler is logged at Warn as "[ReusableCommandExecutor]::<operation>: <message>"
// and sent to the crash reporter; the executor stays where it was and still listens to its page,
// so the page can still ask to go on.
//
// Terminate lets go of every page, the running one too, and ignores every later request with an
// Info line; it does not complete the executor. ForceToFinish does nothing, so the executor is run directly
// by its owner, never from the command queue.
//
// Ownership: holds its pages; the handlers and undo actions it hands to pages do nothing once the
// executor is gone. The crash reporter given at creation, or else the package provider's at report
// time. Main thread only.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "core/util/event.h"
#include "game/commands/page_command.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

class ReusableCommandExecutor : public QueueableCommand {
 public:
  explicit ReusableCommandExecutor(std::shared_ptr<app::reporting::ICrashReporter> crashReporter = nullptr);
  ~ReusableCommandExecutor() override;

  // Appends a page; a null page is kept in its place and reported when its turn comes.
  void Add(std::shared_ptr<ReusableCommand> page);
  void Execute() override;
  void Terminate() override;
  void Clear() { reusableCommands_.clear(); }

  // The current page's Id (after Terminate, the one it stopped at); -1 when no page has run.
  int PageId() const { return currentCommand_ ? currentCommand_->Id() : stoppedAtPageId_; }
  int TotalPageCount() const { return static_cast<int>(reusableCommands_.size()); }
  // The last page's Id; -1 when there is none.
  int LastPageId() const;
  bool IsStarted() const { return isStarted_; }
  void SetIsStarted(bool isStarted) { isStarted_ = isStarted; }

  core::Event<std::string>& OnCurrentCommandNameEvent() { return onCurrentCommandNameEvent_; }
  core::Event<CommandActionType, UserActionType>& OnCurrentCommandActionEvent() {
    return onCurrentCommandActionEvent_;
  }
  core::Event<CommandActionType, UserActionType>& OnCurrentCommandExecuteEvent() {
    return onCurrentCommandExecuteEvent_;
  }

 private:
  void ExecuteCurrentCommand(CommandActionType commandAction, UserActionType userAction);
  void RunPageAtIndex(CommandActionType commandAction, UserActionType userAction);
  void OnContinue(UserActionType userAction);
  void OnBack(UserActionType userAction);
  void OnBackToPreviousCommand(UserActionType userAction);
  void OnReplay(UserActionType userAction);

  // Undoes `page` and runs `then` when it reports its undo completed. `afterUndo` runs right after
  // Undo returns; a completion the page reports inside Undo waits until then.
  void UndoThen(ReusableCommand& page, const std::function<void()>& then,
                const std::function<void()>& afterUndo);
  void SubscribeTo(const std::shared_ptr<ReusableCommand>& page);
  void Unsubscribe();
  ReusableCommand& CurrentCommand() const;
  // `action`, or the page handler `handler`, wrapped so that it does nothing once this executor is
  // gone and keeps the executor alive while it runs.
  std::function<void()> Guard(std::function<void()> action);
  std::function<void(UserActionType)> Handler(void (ReusableCommandExecutor::*handler)(UserActionType));
  bool LogIfTerminated(const char* operation) const;
  // Runs `body`; a failure is reported under `operation`, then `onFailure` (when given) runs.
  void Reported(const char* operation, const std::function<void()>& body,
                const std::function<void()>& onFailure = {});
  void ReportFailure(const char* operation, const std::exception_ptr& error) const;

  bool isStarted_ = false;
  core::Event<std::string> onCurrentCommandNameEvent_;
  core::Event<CommandActionType, UserActionType> onCurrentCommandActionEvent_;
  core::Event<CommandActionType, UserActionType> onCurrentCommandExecuteEvent_;
  std::vector<std::shared_ptr<ReusableCommand>> reusableCommands_;
  std::shared_ptr<ReusableCommand> currentCommand_;
  int currentIndex_ = 0;
  bool isTerminated_ = false;
  int stoppedAtPageId_ = -1;

  std::shared_ptr<app::reporting::ICrashReporter> crashReporter_;
  // The page the three handlers are subscribed to, with their tokens.
  std::shared_ptr<ReusableCommand> subscribedPage_;
  core::SubscriptionToken continueToken_ = 0;
  core::SubscriptionToken backToken_ = 0;
  core::SubscriptionToken replayToken_ = 0;
  // Expires with the executor; what it hands out holds it weakly.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace kavrik::game::commands
