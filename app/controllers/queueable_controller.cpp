/*
 * Tells the UI queue manager about opening, closing and failure, but only for controllers opened
 * through the queue, and shows the loading overlay while a composite controller opens. Either way
 * of opening sets the queue flag first; a composite open also starts a wait, which
 * SetCompositeOpenedResult ends.
 */
#include "app/controllers/queueable_controller.h"

#include "app/controllers/controller_services.h"
#include "app/controllers/ui_queue_manager.h"

namespace kavrik::app::controllers {

void QueueableController::Open(Action onOpenedCb) {
  openedInQueue_ = false;
  Controller::Open(std::move(onOpenedCb));
}

void QueueableController::OpenInQueue() {
  openedInQueue_ = true;
  // Calls the base directly, since this class's own Open would clear the flag just set.
  Controller::Open();
}

void QueueableController::OnOpened() {
  Controller::OnOpened();
  if (openedInQueue_) UiQueueManager::Instance().OnControllerOpened(*this);
}

void QueueableController::OnClosed() {
  Controller::OnClosed();
  if (openedInQueue_) UiQueueManager::Instance().OnControllerClosed(*this);
}

void CompositeController::RunCompositeOpen(std::function<void(bool)> onOpened, Action onOpenedCb) {
  BeginWait(std::move(onOpened));
  QueueableController::Open(std::move(onOpenedCb));
}

void CompositeController::OpenInQueue() {
  // The wait has no callback but still exists, so a failed result can reach the queue manager.
  BeginWait({});
  QueueableController::OpenInQueue();
}

void CompositeController::BeginWait(std::function<void(bool)> onResult) {
  if (auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Show(kLoadingTimeoutSeconds);
  core::Log<CompositeController>::Info("[CompositeController]::[{0}]:Opening...", ClassName());
  // Replacing the wait cancels the one still waiting: its result callback is never called.
  tcsOpenView_ = std::make_shared<Wait>(Wait{std::move(onResult)});
}

void CompositeController::SetCompositeOpenedResult(bool result) {
  core::Log<CompositeController>::Info("[CompositeController]::[{0}]:OpenedResult={1}", ClassName(),
                                       result ? "True" : "False");
  // Taken out before the callback runs, so a second result finds no wait and one begun by the
  // callback stays in place.
  std::shared_ptr<Wait> wait = std::move(tcsOpenView_);
  tcsOpenView_ = nullptr;
  if (wait != nullptr && wait->onResult) wait->onResult(result);
  if (auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Hide();
  if (!result && wait != nullptr && OpenedInQueue())
    UiQueueManager::Instance().OnControllerFailedToOpen(*this);
}

}  // namespace kavrik::app::controllers
