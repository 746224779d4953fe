// Tips and TipsTopPopupController: the coaching tips of the practice games, shown one at a time
// under a header at the top of the screen, each for its own time.
//
// Tips is a value: a message, its show time in seconds, a header and an optional action run when
// the tip has left the screen. Created with a show time of exactly kAutoShowTime (-1), it stays
// kMessageCharTime per character (UTF-16 units), at least kMessageShowTime. Two tips are equal when
// message, show time and action are equal; the header is not compared. Actions compare by
// identity: equal when both are empty or both are copies of one Tips's action.
//
// TriggerMessage drops a tip that is null, has no message, or equals the one on screen or one
// waiting. A new tip cuts the one on screen short (whose action still runs). The bar opens when a
// tip arrives and closes when the queue drains. Made on first use of Instance(), with no listener.
// Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/controllers/popups/message_bar_controller.h"
#include "app/controllers/popups/popup_views.h"

namespace kavrik::app::controllers {

class Tips {
 public:
  static constexpr float kMessageShowTime = 4.0f;
  static constexpr float kMessageCharTime = 0.05f;
  static constexpr float kAutoShowTime = -1.0f;

  Tips(std::string message, float messageShowTime, std::string header,
       std::function<void()> onMessageShowed = {});

  const std::string& Message() const { return message_; }
  float ShowTime() const { return showTime_; }
  const std::string& Header() const { return header_; }
  void RunOnMessageShowed() const;
  bool HasOnMessageShowed() const { return onMessageShowed_ != nullptr; }

  friend bool operator==(const Tips& a, const Tips& b) {
    return a.message_ == b.message_ && a.showTime_ == b.showTime_ && a.onMessageShowed_ == b.onMessageShowed_;
  }
  std::size_t Hash() const;

 private:
  std::string message_;
  float showTime_;
  std::string header_;
  // Shared so that copies of one tip keep an equal action.
  std::shared_ptr<const std::function<void()>> onMessageShowed_;
};

class TipsTopPopupController : public MessageBarController, public ITipsPopupController {
 public:
  static std::shared_ptr<TipsTopPopupController> Instance();
  static void ResetForTests();

  explicit TipsTopPopupController(IControllerListener* listener) : MessageBarController(listener) {}

  void TriggerMessage(const std::optional<Tips>& tips);
  // The view's report that the tip on screen has left.
  void OnMessageShowed() override;
  // Clear, then close.
  void Terminate();
  void Clear() override;

  const std::optional<Tips>& LatestTips() const { return latestTips_; }
  std::size_t QueuedCount() const { return tipsQueue_.size(); }

 protected:
  void LoadView() override;
  void OnViewLoaded() override {}
  void OnViewUnloaded() override;
  void ProcessMessages() override;
  bool HasQueued() const override { return !tipsQueue_.empty(); }

 private:
  inline static std::shared_ptr<TipsTopPopupController> instance_;
  ITipsPopupUiView* tipsPopupUiView_ = nullptr;
  std::deque<Tips> tipsQueue_;
  bool isViewBusy_ = false;
  std::optional<Tips> latestTips_;
};

}  // namespace kavrik::app::controllers

template <>
struct std::hash<kavrik::app::controllers::Tips> {
  std::size_t operator()(const kavrik::app::controllers::Tips& tips) const { return tips.Hash(); }
};
