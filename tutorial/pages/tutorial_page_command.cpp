/*
 * Connects a page to the tutor bubble and owns the chains the page starts. Execute binds the three
 * buttons to the page's virtual handlers; a handler closes the bubble, and the report to the base
 * class follows from the close callback. The holder must be set before Execute, or no button is
 * bound. Callbacks given to the bubble hold the page weakly, while chain steps may capture it
 * directly because the destructor terminates the chains.
 */
#include "tutorial/pages/tutorial_page_command.h"

#include <utility>

#include "app/reporting/logger.h"
#include "tutorial/model/basic_tutorial_references_holder.h"

namespace kavrik::tutorial::pages {

using app::reporting::Logger;

// The steps of the pages capture `this` without a guard, so a chain that outlived its page would
// call into a destroyed object.
TutorialPageCommand::~TutorialPageCommand() {
  for (const auto& chain : chains_) chain->Terminate();
}

std::shared_ptr<game::commands::ReusableCommand> TutorialPageCommand::SetTutorialReferencesHolder(
    std::shared_ptr<model::BasicTutorialReferencesHolder> holder) {
  // Must be called on a page already owned by a shared_ptr, as with make_shared, because
  // shared_from_this throws otherwise.
  referencesHolder_ = std::move(holder);
  return shared_from_this();
}

void TutorialPageCommand::Execute() {
  const auto bubble = referencesHolder_ ? referencesHolder_->SmallWomanView() : nullptr;
  // Without a bubble only the binding is skipped. The error does not stop the derived page, whose
  // Execute goes on after this call.
  if (!bubble) {
    Logger::Error("[TutorialPageCommand]::Execute: SmallWomanView is null. Page={0}", Id());
    return;
  }
  const std::weak_ptr<TutorialPageCommand> weak = weak_from_this();
  // The handlers are passed as pointers to virtual members, so a press reaches the derived page's
  // override, and with it the page's clean-up. The lock keeps the page alive while the handler
  // runs.
  const auto call = [weak](void (TutorialPageCommand::*step)(UserActionType)) {
    return [weak, step]() {
      if (const auto page = weak.lock()) ((*page).*step)(UserActionType::Click);
    };
  };
  bubble->SetButtonsAction(call(&TutorialPageCommand::OnBack), call(&TutorialPageCommand::OnReplay),
                           call(&TutorialPageCommand::OnContinue));
}

void TutorialPageCommand::OnContinue(UserActionType userAction) {
  const auto bubble = referencesHolder_ ? referencesHolder_->SmallWomanView() : nullptr;
  // A bubble that is already closed has nothing to wait for, so the report is raised directly. In
  // another state the report waits until the bubble has closed.
  if (bubble && bubble->GetBubbleState() == views::BubbleState::Closed) {
    RaiseReport(Report::Continue, userAction);
    return;
  }
  CloseBubbleThen(Report::Continue, userAction);
}

// Back and Replay close the bubble whatever its state: they come from its open buttons.
void TutorialPageCommand::OnBack(UserActionType userAction) { CloseBubbleThen(Report::Back, userAction); }

void TutorialPageCommand::OnReplay(UserActionType userAction) { CloseBubbleThen(Report::Replay, userAction); }

void TutorialPageCommand::RaiseReport(Report report, UserActionType userAction) {
  switch (report) {
    // The base class is named explicitly to bypass virtual dispatch. A plain OnContinue call would
    // come back to this class's override and start closing the bubble again.
    case Report::Continue: ReusableCommand::OnContinue(userAction); return;
    case Report::Back: ReusableCommand::OnBack(userAction); return;
    case Report::Replay: ReusableCommand::OnReplay(userAction); return;
  }
}

void TutorialPageCommand::CloseBubbleThen(Report report, UserActionType userAction) {
  const auto bubble = referencesHolder_ ? referencesHolder_->SmallWomanView() : nullptr;
  if (!bubble) {
    RaiseReport(report, userAction);
    return;
  }
  const std::weak_ptr<TutorialPageCommand> weak = weak_from_this();
  // The report is raised from the close callback, so the next page cannot open the bubble while
  // this one is still closing it. If the page is gone by then, nothing is reported.
  bubble->Close([weak, report, userAction]() {
    if (const auto page = weak.lock()) page->RaiseReport(report, userAction);
  });
}

// Completed chains are dropped before the new one is added. When a chain's last step calls Run,
// that chain may not count as completed yet; it then stays in the list until a later Run or the
// destructor.
void TutorialPageCommand::Run(PageChain& chain) {
  // A completed chain may still be unwinding the step that started this one: it pins itself.
  std::erase_if(chains_, [](const auto& running) { return running->IsCompleted(); });
  chains_.push_back(chain.Start());
}

std::function<void()> TutorialPageCommand::Guarded(std::function<void()> step) {
  // The weak pointer is taken when the step is wrapped, and the lock is held through the call, so
  // the page cannot be destroyed in the middle of `step`.
  return [weak = weak_from_this(), step = std::move(step)] {
    if (const auto page = weak.lock()) step();
  };
}

}  // namespace kavrik::tutorial::pages
