// UiQueueManager: the popups that want to appear over a parent screen (the lobby) open one at a
// time, by ascending Priority, each only when its CanOpen is true. The parent starts the queue
// (ShowNext) once its view is loaded; each queued popup's close opens the next; when nothing
// (more) can be shown the completion action runs. A popup opened from the queue is reported to the
// listener (the controllers handler) as a sub-controller of the parent, so closing the parent
// closes it. Every game-server disconnect clears the queue.
//
// Single instance for the run (Instance, made on first read; it then subscribes Clear to the
// disconnected event of the installed game connection). The queue holds its controllers; the
// listener must outlive it. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/i_controller.h"
#include "core/util/event.h"

namespace kavrik::app::controllers {

class QueueableController;

class UiQueueManager {
 public:
  static UiQueueManager& Instance();
  // For tests: forgets the instance (and its subscription); the next read makes a new one.
  static void ResetForTests();

  UiQueueManager(const UiQueueManager&) = delete;
  UiQueueManager& operator=(const UiQueueManager&) = delete;
  ~UiQueueManager();

  void SetControllerListener(IControllerListener* listener) { listener_ = listener; }
  void SetParentController(std::shared_ptr<Controller> controller) {
    parentController_ = std::move(controller);
  }
  // Replaces the completion action (one action, not a list).
  void AddQueueCompletedAction(Action action) { onQueueCompleted_ = std::move(action); }

  void Enqueue(QueueableController& controller);
  void ShowNext();
  void Clear();

  // Reported by controllers opened through OpenInQueue.
  void OnControllerOpened(QueueableController& controller);
  void OnControllerClosed(QueueableController& controller);
  // A controller opened through the queue that could not open: it leaves the queue and the next
  // one opens, so one failing popup never blocks those behind it.
  void OnControllerFailedToOpen(QueueableController& controller);

  std::size_t QueueSize() const { return controllersQueue_.size(); }

 private:
  UiQueueManager();

  void RunCompleted();

  std::vector<std::shared_ptr<QueueableController>> controllersQueue_;
  std::shared_ptr<QueueableController> currentlyOpenController_;
  IControllerListener* listener_ = nullptr;
  std::shared_ptr<Controller> parentController_;
  Action onQueueCompleted_;
  std::weak_ptr<IGameConnection> connection_;
  core::SubscriptionToken disconnectedToken_{};
};

}  // namespace kavrik::app::controllers
