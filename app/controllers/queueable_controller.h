// QueueableController: a controller that may open through the popup queue (OpenInQueue), one at a
// time by Priority (smaller first) when CanOpen. Only when opened from the queue does it report
// its opening and closing to the queue; opened directly (Open) it behaves as a plain controller.
//
// CompositeController: a queueable controller whose opening completes only when the subclass
// reports that its data arrived (SetCompositeOpenedResult), behind the loading overlay (30 s
// dismiss time-out). A new composite open cancels one still waiting: its result callback is never
// called. A second result for one wait is ignored. A failed result of an opening from the popup
// queue takes the controller out of the queue, which opens the next one.
//
// Ownership and threads as Controller.
#pragma once

#include <functional>
#include <memory>

#include "app/controllers/controller.h"

namespace kavrik::app::controllers {

class QueueableController : public Controller {
 public:
  // Smaller opens first.
  virtual int Priority() const = 0;
  virtual bool CanOpen() const { return true; }

  void Open(Action onOpenedCb = {}) override;
  virtual void OpenInQueue();

 protected:
  using Controller::Controller;

  void OnOpened() override;
  void OnClosed() override;
  bool OpenedInQueue() const { return openedInQueue_; }

 private:
  bool openedInQueue_ = false;
};

class ICompositeController {
 public:
  virtual ~ICompositeController() = default;
  virtual void CompositeOpen() = 0;
  virtual void CompositeOpen(Action onOpenedCb) = 0;
  virtual void CompositeOpen(std::function<void(bool)> onOpened) = 0;
};

class CompositeController : public QueueableController, public ICompositeController {
 public:
  static constexpr int kLoadingTimeoutSeconds = 30;

  void CompositeOpen() override { RunCompositeOpen({}, {}); }
  void CompositeOpen(Action onOpenedCb) override { RunCompositeOpen({}, std::move(onOpenedCb)); }
  void CompositeOpen(std::function<void(bool)> onOpened) override {
    RunCompositeOpen(std::move(onOpened), {});
  }
  virtual void SetCompositeOpenedResult(bool result);
  void OpenInQueue() override;

 protected:
  using QueueableController::QueueableController;

 private:
  // One waiting composite open; `onResult` may be empty.
  struct Wait {
    std::function<void(bool)> onResult;
  };

  void RunCompositeOpen(std::function<void(bool)> onOpened, Action onOpenedCb);
  void BeginWait(std::function<void(bool)> onResult);

  std::shared_ptr<Wait> tcsOpenView_;
};

}  // namespace kavrik::app::controllers
