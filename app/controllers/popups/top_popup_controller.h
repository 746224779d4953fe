// TopPopupController: the single queue of one-line messages that slide in at the top of any
// screen (connection lost, errors, notices). It is the shell's ITopMessages.
//
// TriggerMessage drops a message equal to the one on screen or to one already waiting; otherwise
// it queues it and, when no view is loaded or loading, opens the bar. Messages that arrive while
// the view loads wait and show one after another once it has opened. A message triggered as
// persistent stays on screen when its turn comes until HidePersistentMessage. When the queue
// drains, the bar closes (its view is unloaded; the next message loads it again). The close-button
// wish of the latest trigger wins.
//
// Made on first use of Instance(), with no listener (the controllers handler does not track it);
// lives to the end of the run. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/controllers/popups/message_bar_controller.h"
#include "app/controllers/popups/popup_views.h"

namespace kavrik::app::controllers {

class TopPopupController : public MessageBarController, public ITopMessages, public ITopPopupController {
 public:
  static std::shared_ptr<TopPopupController> Instance();
  static void ResetForTests();

  explicit TopPopupController(IControllerListener* listener) : MessageBarController(listener) {}

  void TriggerMessage(const std::string& message, bool enableCloseButton) override;
  void TriggerPersistentMessage(const std::string& message, bool enableCloseButton);
  void HidePersistentMessage();
  // The view's report that the message on screen has left.
  void OnMessageShowed() override;
  void Clear() override;

  const std::optional<std::string>& LatestMessage() const { return latestMessage_; }
  std::size_t QueuedCount() const { return messages_.size(); }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override;
  void OnOpened() override;
  void OnBarOpened() override;
  void ProcessMessages() override;
  bool HasQueued() const override { return !messages_.empty(); }

 private:
  bool IsWaiting(const std::string& message) const;

  inline static std::shared_ptr<TopPopupController> instance_;
  ITopPopupUiView* topPopupUiView_ = nullptr;
  std::deque<std::string> messages_;
  std::vector<std::string> persistentMessages_;
  bool isViewBusy_ = false;
  std::optional<std::string> latestMessage_;
  bool enableCloseButton_ = false;
};

}  // namespace kavrik::app::controllers
