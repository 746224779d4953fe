// ReusableCommand: one page of a scripted sequence that the player steps through forwards and
// backwards. Unlike a QueueableCommand a page is executed, undone and executed again as often as
// the player moves; ReusableCommandExecutor (page_executor.h) decides when.
//
// A concrete page implements Id, Execute and Undo, and calls:
//   - OnContinue, OnBack or OnReplay when the player presses the matching control (or its script
//     goes on by itself); OnBack and OnReplay clear IsCompleted first;
//   - OnCompleted when its work is done (IsCompleted turns true, then OnCommandCompletedEvent);
//   - OnUndoCompleted when its Undo has finished restoring the table, which runs the action the
//     executor set with SetOnUndoProgressCompletedAction before calling Undo. It should report
//     after Undo has returned; the executor copes with a report made inside Undo as well.
//
// Events are raised synchronously; a handler's exception reaches the page's caller.
// Ownership: pages are shared (std::make_shared); the executor holds them. Main thread only.
#pragma once

#include <functional>

#include "core/util/enum_names.h"
#include "core/util/event.h"
#include "game/commands/queueable_command.h"

namespace kavrik::game::commands {

// What moved the sequence to the page that runs, or what a page asks for.
enum class CommandActionType {
  Continue = 0,
  Back = 1,
  Replay = 2,
  AutoContinue = 3,
  InteractiveContinue = 4
};
inline constexpr auto kCommandActionTypeNames =
    core::MakeEnumTable<CommandActionType>({{CommandActionType::Continue, "Continue"},
                                            {CommandActionType::Back, "Back"},
                                            {CommandActionType::Replay, "Replay"},
                                            {CommandActionType::AutoContinue, "AutoContinue"},
                                            {CommandActionType::InteractiveContinue, "InteractiveContinue"}});
constexpr const auto& EnumNamesOf(CommandActionType) { return kCommandActionTypeNames; }
inline std::string_view ToString(CommandActionType value) { return kCommandActionTypeNames.Name(value); }

// How the player caused a page's request.
enum class UserActionType { Click = 0, NonClick = 1, InteractiveClick = 2 };

class IReusableCommand : public ICommand {
 public:
  virtual void Undo() = 0;
};

class ReusableCommand : public IReusableCommand {
 public:
  ReusableCommand() = default;
  ReusableCommand(const ReusableCommand&) = delete;
  ReusableCommand& operator=(const ReusableCommand&) = delete;
  ~ReusableCommand() override = default;

  // The page's number, as the tutorial tracks it.
  virtual int Id() const = 0;
  void Execute() override = 0;
  void Undo() override = 0;

  bool IsCompleted() const { return isCompleted_; }
  core::Event<>& OnCommandCompletedEvent() { return onCommandCompletedEvent_; }
  core::Event<UserActionType>& OnBackEvent() { return onBackEvent_; }
  core::Event<UserActionType>& OnReplayEvent() { return onReplayEvent_; }
  core::Event<UserActionType>& OnContinueEvent() { return onContinueEvent_; }

  const std::function<void()>& OnUndoProgressCompletedAction() const {
    return onUndoProgressCompletedAction_;
  }
  // An empty action means none.
  void SetOnUndoProgressCompletedAction(std::function<void()> action) {
    onUndoProgressCompletedAction_ = std::move(action);
  }

 protected:
  virtual void OnCompleted();
  virtual void OnBack(UserActionType userAction);
  virtual void OnReplay(UserActionType userAction);
  virtual void OnContinue(UserActionType userAction);
  virtual void OnUndoCompleted();

 private:
  bool isCompleted_ = false;
  core::Event<> onCommandCompletedEvent_;
  core::Event<UserActionType> onBackEvent_;
  core::Event<UserActionType> onReplayEvent_;
  core::Event<UserActionType> onContinueEvent_;
  std::function<void()> onUndoProgressCompletedAction_;
};

}  // namespace kavrik::game::commands
