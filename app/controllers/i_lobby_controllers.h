// The lobby's screens that other screens open or listen to, known to the shell only through these
// interfaces (their controllers belong to the lobby and meta-game subsystem):
//
// - IStoreController: opens the store on a tab (at once or through the popup queue), tracked as
//   opened from `page` at `placement`; its view reports tab presses and failed purchases to it.
// - IFeedbackController: opens the feedback form with a screenshot attached (may be empty), and
//   takes the form's field changes and its send button.
// - IWelcomeEventController: the welcome challenge's start after the sign-in, its state and its
//   three kinds of listeners.
//   Listeners are back-links: whoever registers one unregisters it before it goes.
//
// Callbacks may be empty. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_services.h"
#include "app/controllers/i_controller.h"
#include "app/util/timer.h"

namespace kavrik::app::controllers {

// The store's tab.
enum class NavigationType { Unknown = -1, Free = 0, Chips = 1, KpCoin = 2 };

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual void Open(DirectoryPage page, DirectoryPage placement, NavigationType navigationType, bool freeTab,
                    Action onOpened) = 0;
  // Records the same opening and places the store in the lobby's popup queue.
  virtual void SetReadyToOpen(DirectoryPage page, DirectoryPage placement, NavigationType navigationType,
                              bool freeTab) = 0;
  // The store view's calls: the purchase-canceled popup with the message term, and a tab press.
  virtual void SetPurchaseCanceledPopUp(const std::string& /*messageTerm*/) {}
  virtual void OnPressedTabNavigationButton(NavigationType /*navigationType*/) {}
};

class IFeedbackController {
 public:
  virtual ~IFeedbackController() = default;
  virtual void Open(bool anonymous, DirectoryPage page, std::vector<std::uint8_t> screenshot,
                    Action onOpened) = 0;
  // The form's own fields and button (its view calls them); a form without them does nothing.
  virtual void OnEmailFieldChanged(const std::string& /*email*/) {}
  virtual void OnFeedbackFieldChanged(const std::string& /*feedback*/) {}
  virtual void OnSendButtonPressed() {}
};

enum class WelcomeEventStatus { NotAvailable = 0, Available = 1 };

// The welcome challenge's one state record: its controller owns it and every reader is given this
// same object, so its countdown (Timer, none until a start succeeded) is the one every screen
// counts down from.
struct WelcomeEventInfo {
  static constexpr const char* kDescriptionTerm = "welcome_challenge_popup_description";

  WelcomeEventStatus Status = WelcomeEventStatus::NotAvailable;
  int Progress = 0;
  int MaxProgress = 0;
  std::int64_t RemainingTime = 0;  // milliseconds, as last received
  std::shared_ptr<util::Timer> Timer = nullptr;
  std::int64_t RewardChips = 0;

  int RemainingProgress() const { return MaxProgress - Progress; }
  // -1 without a countdown; otherwise its seconds left in minutes, rounded up.
  double RemainingTimeInMinutes() const;
  // The localized description formatted with RemainingProgress.
  std::string Description() const;
  void SetStatus(WelcomeEventStatus status) { Status = status; }
  void SetTimer(std::shared_ptr<util::Timer> timer) { Timer = std::move(timer); }
  // The server's record of the challenge.
  void Update(int progress, std::int64_t remainingTime, int maxProgress, std::int64_t rewardChips);
};

class IWelcomeEventTimeOverListener {
 public:
  virtual ~IWelcomeEventTimeOverListener() = default;
  virtual void OnTimeOver() = 0;
};

class IWelcomeEventCompleteListener {
 public:
  virtual ~IWelcomeEventCompleteListener() = default;
  virtual void OnEventCompleted(std::int64_t currentChips) = 0;
};

class IWelcomeEventInfoUpdateListener {
 public:
  virtual ~IWelcomeEventInfoUpdateListener() = default;
  virtual void OnUpdateInfo(const WelcomeEventInfo& info) = 0;
};

class IWelcomeEventController {
 public:
  virtual ~IWelcomeEventController() = default;
  // Starts the challenge's run once the player has signed in.
  virtual void Start() = 0;
  // The shared record; it lives as long as the controller.
  virtual const WelcomeEventInfo& GetInfo() const = 0;
  virtual void RegisterEventInfoUpdate(IWelcomeEventInfoUpdateListener* listener) = 0;
  virtual void UnRegisterEventInfoUpdate(IWelcomeEventInfoUpdateListener* listener) = 0;
  virtual void RegisterEventTimeOver(IWelcomeEventTimeOverListener* listener) = 0;
  virtual void UnRegisterEventTimeOver(IWelcomeEventTimeOverListener* listener) = 0;
  virtual void RegisterEventComplete(IWelcomeEventCompleteListener* listener) = 0;
  virtual void UnRegisterEventComplete(IWelcomeEventCompleteListener* listener) = 0;
};

}  // namespace kavrik::app::controllers
