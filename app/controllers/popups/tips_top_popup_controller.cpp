/*
 * Queues coaching tips and shows them one at a time on the tips bar view. TriggerMessage filters
 * and queues, ProcessMessages hands the front tip to the view, and OnMessageShowed runs its action
 * and moves on. The busy flag is set when a tip is handed over and cleared when the view reports
 * it gone or is unloaded.
 */
#include "app/controllers/popups/tips_top_popup_controller.h"

#include <algorithm>
#include <utility>

#include "core/logging/log.h"
#include "core/text/utf16.h"

namespace kavrik::app::controllers {
namespace {

float ShowTimeFor(const std::string& message, float messageShowTime) {
  if (messageShowTime != Tips::kAutoShowTime) return messageShowTime;
  // 100 UTF-16 units give 5 s; 40 would give 2 s and are raised to the 4 s minimum, which holds up
  // to 80 units.
  const float byLength = static_cast<float>(core::Utf16Length(message)) * Tips::kMessageCharTime;
  return std::max(byLength, Tips::kMessageShowTime);
}

}  // namespace

// The show time is computed from the member message_, not the moved-from parameter, so message_
// must stay declared before showTime_.
Tips::Tips(std::string message, float messageShowTime, std::string header,
           std::function<void()> onMessageShowed)
    : message_(std::move(message)),
      showTime_(ShowTimeFor(message_, messageShowTime)),
      header_(std::move(header)),
      onMessageShowed_(onMessageShowed
                           ? std::make_shared<const std::function<void()>>(std::move(onMessageShowed))
                           : nullptr) {}

void Tips::RunOnMessageShowed() const {
  if (onMessageShowed_ != nullptr) (*onMessageShowed_)();
}

std::size_t Tips::Hash() const {
  // The header stays out, as in operator==, so that equal tips hash alike; the action is hashed by
  // its shared pointer.
  std::size_t hash = std::hash<std::string>{}(message_);
  hash = hash * 31 + std::hash<float>{}(showTime_);
  return hash * 31 + std::hash<const void*>{}(onMessageShowed_.get());
}

std::shared_ptr<TipsTopPopupController> TipsTopPopupController::Instance() {
  if (instance_ == nullptr) instance_ = Controller::Make<TipsTopPopupController>(nullptr);
  return instance_;
}

void TipsTopPopupController::ResetForTests() { instance_.reset(); }

void TipsTopPopupController::TriggerMessage(const std::optional<Tips>& tips) {
  if (!tips || tips->Message().empty() || latestTips_ == tips) return;
  if (std::find(tipsQueue_.begin(), tipsQueue_.end(), *tips) != tipsQueue_.end()) return;
  tipsQueue_.push_back(*tips);
  ShowWhenReady();
}

void TipsTopPopupController::ProcessMessages() {
  if (tipsPopupUiView_ == nullptr) return;
  if (isViewBusy_) {
    // The view reports OnMessageShowed once the current tip has gone; the next one follows then.
    tipsPopupUiView_->HideMessage();
    return;
  }
  if (tipsQueue_.empty()) return;
  latestTips_ = tipsQueue_.front();
  tipsQueue_.pop_front();
  tipsPopupUiView_->ShowMessage(latestTips_->Message(), latestTips_->ShowTime(), latestTips_->Header());
  core::Log<TipsTopPopupController>::Info("[TipsTopPopupController]::ProcessMessages[t={0}]: {1}",
                                          latestTips_->ShowTime(), latestTips_->Message());
  isViewBusy_ = true;
}

void TipsTopPopupController::OnMessageShowed() {
  // The action runs while its tip still counts as on screen: an equal tip triggered from it is
  // dropped, a different one is queued for ItemLeft.
  if (latestTips_) latestTips_->RunOnMessageShowed();
  latestTips_.reset();
  // Cleared before ItemLeft, or ProcessMessages would ask the view to hide a tip instead of
  // showing the next.
  isViewBusy_ = false;
  ItemLeft();
}

void TipsTopPopupController::OnViewUnloaded() {
  tipsPopupUiView_ = nullptr;
  isViewBusy_ = false;
  // The action of a tip cut off by the unload is not run.
  latestTips_.reset();
}

void TipsTopPopupController::Terminate() {
  Clear();
  Close();
}

void TipsTopPopupController::Clear() {
  tipsQueue_.clear();
  Controller::Clear();
}

void TipsTopPopupController::LoadView() {
  RequestView<ITipsPopupUiView>(views::UiViewOperation::CreateTipsTopPopupUiView,
                                [this](ITipsPopupUiView& view) { tipsPopupUiView_ = &view; });
}

}  // namespace kavrik::app::controllers
