/*
 * Shows one-line messages in order of arrival on a single top bar and drops repeats of one shown
 * or waiting. Persistent messages share that queue; a separate list of texts marks which ones stay
 * until hidden. The busy flag holds the queue back from the time a message is handed to the view
 * until OnMessageShowed or an unload.
 */
#include "app/controllers/popups/top_popup_controller.h"

#include <algorithm>

#include "core/logging/log.h"

namespace kavrik::app::controllers {

std::shared_ptr<TopPopupController> TopPopupController::Instance() {
  if (instance_ == nullptr) instance_ = Controller::Make<TopPopupController>(nullptr);
  return instance_;
}

void TopPopupController::ResetForTests() { instance_.reset(); }

bool TopPopupController::IsWaiting(const std::string& message) const {
  return latestMessage_ == message ||
         std::find(messages_.begin(), messages_.end(), message) != messages_.end();
}

void TopPopupController::TriggerMessage(const std::string& message, bool enableCloseButton) {
  if (IsWaiting(message)) return;
  // Set only for an accepted message, so a dropped repeat cannot change it; OnBarOpened reads it
  // once the bar has opened.
  enableCloseButton_ = enableCloseButton;
  messages_.push_back(message);
  ShowWhenReady();
}

void TopPopupController::OnBarOpened() {
  if (enableCloseButton_ && topPopupUiView_ != nullptr) topPopupUiView_->ShowCloseButton();
}

void TopPopupController::TriggerPersistentMessage(const std::string& message, bool enableCloseButton) {
  // Marked before TriggerMessage, which may show the message at once. Marks go by text, so a
  // message already waiting as ordinary becomes persistent.
  if (std::find(persistentMessages_.begin(), persistentMessages_.end(), message) ==
      persistentMessages_.end()) {
    persistentMessages_.push_back(message);
  }
  TriggerMessage(message, enableCloseButton);
}

void TopPopupController::ProcessMessages() {
  if (isViewBusy_ || messages_.empty() || topPopupUiView_ == nullptr) return;
  std::string message = messages_.front();
  messages_.pop_front();
  latestMessage_ = message;
  auto persistent = std::find(persistentMessages_.begin(), persistentMessages_.end(), message);
  if (persistent != persistentMessages_.end()) {
    // The mark is used up here, so the same text triggered later as ordinary is shown timed.
    persistentMessages_.erase(persistent);
    topPopupUiView_->ShowPersistentMessage(message);
  } else {
    topPopupUiView_->ShowMessage(message);
  }
  core::Log<TopPopupController>::Info("[TopPopupController]: Shows Message : {0}", message);
  isViewBusy_ = true;
}

void TopPopupController::OnMessageShowed() {
  // Both are cleared before ItemLeft: a busy flag still set would make ProcessMessages return
  // without showing the next message.
  latestMessage_.reset();
  isViewBusy_ = false;
  ItemLeft();
}

void TopPopupController::OnViewUnloaded() {
  topPopupUiView_ = nullptr;
  // A message the view still held cannot be reported as gone any more.
  isViewBusy_ = false;
  latestMessage_.reset();
}

void TopPopupController::HidePersistentMessage() {
  // The shown message's own mark went when it was displayed; this drops one added by a persistent
  // trigger of the same text since then.
  if (latestMessage_) std::erase(persistentMessages_, *latestMessage_);
  if (ViewLoaded() && topPopupUiView_ != nullptr) topPopupUiView_->HidePersistentMessage();
}

void TopPopupController::OnOpened() {
  MessageBarController::OnOpened();
  if (auto& tracker = PopupServices::Instance().eventTracker) {
    tracker->TriggerViewEvent(kTopPopupPlacement, PopupServices::Instance().CurrentPage(), false);
  }
}

void TopPopupController::Clear() {
  messages_.clear();
  Controller::Clear();
}

void TopPopupController::LoadView() {
  RequestView<ITopPopupUiView>(views::UiViewOperation::CreateTopPopupUiView,
                               [this](ITopPopupUiView& view) { topPopupUiView_ = &view; });
}

}  // namespace kavrik::app::controllers
