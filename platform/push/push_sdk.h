// IPushSdk: the push delivery service's client SDK as the game's push service calls it: the
// opened and will-show events, initialising with the app id, launch URLs, clearing shown
// notifications, the device's subscription state, the permission prompt and the player tags.
// A notification's additional data travels as JSON text, as the native bridge hands it over.
//
// HeadlessPushSdk stands in without a network: every call is recorded in order as one text line
// ("Initialize <app id>", "SetLaunchURLsInApp False", "ClearNotifications", "Prompt",
// "DeleteTag User_id", "SendTags status=0,Level=3", "SendTag status=2", "Subscribe opened", ...),
// the subscription state and the prompt's answer are set by the test, and Open raises the opened
// event as a tapped notification would. PushSdk::Instance() is the run's SDK: a headless one until
// Set replaces it. Main thread only; the prompt answers on a later call of AnswerPrompts, never
// inside PromptForPushNotifications.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kavrik::platform {

enum class PushPermission { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };

const char* ToString(PushPermission permission);

struct PushSubscriptionState {
  std::optional<std::string> userId;
  bool subscribed = false;
  std::optional<std::string> pushToken;
  bool pushDisabled = false;
};

struct PushOpenedEvent {
  // "Opened" or "ActionTaken".
  std::string actionType;
  // Absent when the event carries no notification; else the notification's additional data as a
  // JSON object text (may be absent too).
  bool hasNotification = false;
  std::optional<std::string> additionalDataJson;
};

using PushTags = std::vector<std::pair<std::string, std::string>>;

class IPushSdk {
 public:
  virtual ~IPushSdk() = default;
  virtual void SetNotificationOpenedHandler(std::function<void(const PushOpenedEvent&)> handler) = 0;
  // The handler answers whether to display a notification that arrives while the game runs.
  virtual void SetNotificationWillShowHandler(
      std::function<bool(const std::string& notificationId)> handler) = 0;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void SetLaunchURLsInApp(bool inApp) = 0;
  virtual void ClearNotifications() = 0;
  virtual std::optional<PushSubscriptionState> GetSubscriptionState() const = 0;
  virtual void PromptForPushNotifications(std::function<void(PushPermission)> onAnswer) = 0;
  virtual void SendTag(const std::string& key, const std::string& value) = 0;
  virtual void SendTags(const PushTags& tags) = 0;
  virtual void DeleteTag(const std::string& key) = 0;
};

class HeadlessPushSdk final : public IPushSdk {
 public:
  void SetNotificationOpenedHandler(std::function<void(const PushOpenedEvent&)> handler) override;
  void SetNotificationWillShowHandler(std::function<bool(const std::string&)> handler) override;
  void Initialize(const std::string& appId) override;
  void SetLaunchURLsInApp(bool inApp) override;
  void ClearNotifications() override;
  std::optional<PushSubscriptionState> GetSubscriptionState() const override { return state_; }
  void PromptForPushNotifications(std::function<void(PushPermission)> onAnswer) override;
  void SendTag(const std::string& key, const std::string& value) override;
  void SendTags(const PushTags& tags) override;
  void DeleteTag(const std::string& key) override;

  void SetSubscriptionState(std::optional<PushSubscriptionState> state) { state_ = std::move(state); }
  void SetPromptAnswer(PushPermission answer) { promptAnswer_ = answer; }
  // Answers every pending prompt with the set answer.
  void AnswerPrompts();
  // A tapped notification; false when nothing listens.
  bool Open(const PushOpenedEvent& event);
  // A notification arriving while the game runs: whether it is displayed.
  bool Arrive(const std::string& notificationId);

  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
  std::optional<PushSubscriptionState> state_;
  PushPermission promptAnswer_ = PushPermission::Authorized;
  std::vector<std::function<void(PushPermission)>> pendingPrompts_;
  std::function<void(const PushOpenedEvent&)> opened_;
  std::function<bool(const std::string&)> willShow_;
};

class PushSdk {
 public:
  static IPushSdk& Instance();
  // Replaces the SDK; nullptr restores a fresh headless one.
  static void Set(std::shared_ptr<IPushSdk> sdk);

 private:
  static std::shared_ptr<IPushSdk>& Current();
};

}  // namespace kavrik::platform
