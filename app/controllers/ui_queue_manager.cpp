/*
 * Keeps a sorted list of waiting popups and opens them one after another. Enqueue only files a
 * controller; ShowNext picks the first that may open and calls its OpenInQueue. The controller
 * then reports back: OnControllerOpened marks it as the open one, and OnControllerClosed or
 * OnControllerFailedToOpen removes it and calls ShowNext again, so these reports move the queue
 * on. An entry stays in the list while its popup is open, and while currentlyOpenController_ is
 * set ShowNext opens nothing. Without an active parent ShowNext only logs.
 */
#include "app/controllers/ui_queue_manager.h"

#include <algorithm>

#include "app/controllers/controller_services.h"
#include "app/controllers/queueable_controller.h"
#include "core/logging/log.h"
#include "core/util/weak_self.h"

namespace kavrik::app::controllers {

namespace {

std::unique_ptr<UiQueueManager>& Slot() {
  static std::unique_ptr<UiQueueManager> instance;
  return instance;
}

}  // namespace

UiQueueManager& UiQueueManager::Instance() {
  std::unique_ptr<UiQueueManager>& slot = Slot();
  if (slot == nullptr) slot.reset(new UiQueueManager());
  return *slot;
}

void UiQueueManager::ResetForTests() { Slot().reset(); }

UiQueueManager::UiQueueManager() {
  // The game connection has to be installed before the first Instance call; without it no
  // disconnect clears this instance.
  const std::shared_ptr<IGameConnection>& connection = ControllerServices::Instance().gameConnection;
  if (connection == nullptr) return;
  connection_ = connection;
  disconnectedToken_ = connection->OnDisconnected().Subscribe([this] { Clear(); });
}

UiQueueManager::~UiQueueManager() {
  // The connection is held weakly, so one that is gone or was never there is skipped; a living one
  // must drop the callback, which captures this.
  if (auto connection = connection_.lock()) connection->OnDisconnected().Unsubscribe(disconnectedToken_);
}

void UiQueueManager::Enqueue(QueueableController& controller) {
  const bool queued = std::any_of(controllersQueue_.begin(), controllersQueue_.end(),
                                  [&](const auto& entry) { return entry.get() == &controller; });
  if (queued) return;
  controllersQueue_.push_back(core::SharedSelf(controller));
  // A stable sort keeps arrival order among equal priorities: with 1 and 3 queued, a new 1 lands
  // between them.
  std::stable_sort(controllersQueue_.begin(), controllersQueue_.end(),
                   [](const auto& left, const auto& right) { return left->Priority() < right->Priority(); });
}

void UiQueueManager::RunCompleted() {
  if (onQueueCompleted_) onQueueCompleted_();
}

void UiQueueManager::ShowNext() {
  if (parentController_ == nullptr) {
    core::Log<UiQueueManager>::Warn("[UiQueueManager]::ShowNext: ParentController is null so not showing.");
    return;
  }
  if (!parentController_->IsActive()) {
    core::Log<UiQueueManager>::Warn(
        "[UiQueueManager]::ShowNext: ParentController is not active so not showing.");
    return;
  }
  if (controllersQueue_.empty()) {
    core::Log<UiQueueManager>::Info("[UiQueueManager]::Show Cannot show because queue is empty");
    RunCompleted();
    return;
  }
  if (currentlyOpenController_ != nullptr) {
    core::Log<UiQueueManager>::Warn("[UiQueueManager]::Show {0} is already Open",
                                    currentlyOpenController_->ClassName());
    return;
  }
  const auto next = std::find_if(controllersQueue_.begin(), controllersQueue_.end(),
                                 [](const auto& entry) { return entry->CanOpen(); });
  if (next != controllersQueue_.end()) {
    // The copy keeps the controller alive and the iterator is not used again, because the opening
    // may change the queue.
    std::shared_ptr<QueueableController> opening = *next;  // stays queued while open
    opening->OpenInQueue();
    return;
  }
  core::Log<UiQueueManager>::Info("[UiQueueManager]::Show No controller ready to open");
  RunCompleted();
}

void UiQueueManager::OnControllerOpened(QueueableController& controller) {
  currentlyOpenController_ = core::SharedSelf(controller);
  if (parentController_ != nullptr && listener_ != nullptr) {
    listener_->OnControllerOpenedAsSub(controller, *parentController_);
  }
}

void UiQueueManager::OnControllerClosed(QueueableController& controller) {
  // After Clear nothing is marked as open, so a late close report ends here and opens nothing.
  if (currentlyOpenController_.get() != &controller) return;
  std::shared_ptr<QueueableController> closed = std::move(currentlyOpenController_);
  currentlyOpenController_ = nullptr;
  const auto found = std::find(controllersQueue_.begin(), controllersQueue_.end(), closed);
  if (found == controllersQueue_.end()) return;
  controllersQueue_.erase(found);
  ShowNext();
}

void UiQueueManager::OnControllerFailedToOpen(QueueableController& controller) {
  core::Log<UiQueueManager>::Warn("[UiQueueManager]::OnControllerFailedToOpen: {0} is passed over.",
                                  controller.ClassName());
  // The mark has to go before ShowNext runs, which would otherwise stop at its already-open check.
  if (currentlyOpenController_.get() == &controller) currentlyOpenController_ = nullptr;
  const auto found = std::find_if(controllersQueue_.begin(), controllersQueue_.end(),
                                  [&](const auto& entry) { return entry.get() == &controller; });
  if (found == controllersQueue_.end()) return;
  controllersQueue_.erase(found);
  ShowNext();
}

void UiQueueManager::Clear() {
  controllersQueue_.clear();
  currentlyOpenController_ = nullptr;
}

}  // namespace kavrik::app::controllers
