// INotificationCentre: the device's local-notification scheduler as the game's notification service
// calls it (channels, scheduling with an explicit id, cancelling, status, shown notifications, and
// the notification whose tap opened the app).
//
// HeadlessNotificationCentre stands in on a virtual clock: Advance moves time on and delivers
// every notification that fell due (raising the received handlers with its id), Tap marks a
// delivered one as the one that opened the app. Every call is recorded in order as one text line
// ("RegisterChannel kavrik_plus", "Send 900002 at 27000", "CancelScheduled 900002",
// "CancelAllScheduled", "CancelAllDisplayed", "CancelDisplayed 900001"), so tests read the exact
// sequence. Nothing leaves the process. NotificationCentre::Instance() is the run's centre: a
// headless one until Set replaces it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrik::platform {

enum class NotificationStatus { Unavailable = 0, Unknown = 1, Scheduled = 2, Delivered = 3 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;
};

struct DeviceNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  // Seconds after the centre's current time.
  std::int64_t fireInSeconds = 0;
  std::string intentData;
};

struct NotificationIntent {
  std::int32_t id = 0;
  std::string intentData;
};

class INotificationCentre {
 public:
  virtual ~INotificationCentre() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void SendNotificationWithExplicitId(const DeviceNotification& notification,
                                              const std::string& channelId, std::int32_t id) = 0;
  virtual void CancelScheduledNotification(std::int32_t id) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void CancelDisplayedNotification(std::int32_t id) = 0;
  virtual void CancelAllDisplayedNotifications() = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(std::int32_t id) const = 0;
  // The notification whose tap opened the app, if any.
  virtual std::optional<NotificationIntent> GetLastNotificationIntent() const = 0;
  // Called with the id of each notification the device delivers; a later handler replaces none.
  virtual void AddNotificationReceivedHandler(std::function<void(std::int32_t id)> handler) = 0;
};

class HeadlessNotificationCentre final : public INotificationCentre {
 public:
  struct Pending {
    DeviceNotification notification;
    std::string channelId;
    std::int64_t dueAt = 0;
  };

  void RegisterChannel(const NotificationChannel& channel) override;
  void SendNotificationWithExplicitId(const DeviceNotification& notification, const std::string& channelId,
                                      std::int32_t id) override;
  void CancelScheduledNotification(std::int32_t id) override;
  void CancelAllScheduledNotifications() override;
  void CancelDisplayedNotification(std::int32_t id) override;
  void CancelAllDisplayedNotifications() override;
  NotificationStatus CheckScheduledNotificationStatus(std::int32_t id) const override;
  std::optional<NotificationIntent> GetLastNotificationIntent() const override { return lastIntent_; }
  void AddNotificationReceivedHandler(std::function<void(std::int32_t id)> handler) override;

  // Virtual time in whole seconds since the centre was made.
  std::int64_t Now() const { return now_; }
  void Advance(std::int64_t seconds);
  // The player taps a delivered notification; false when none of that id is shown.
  bool Tap(std::int32_t id);

  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::map<std::int32_t, Pending>& Scheduled() const { return scheduled_; }
  const std::map<std::int32_t, Pending>& Displayed() const { return displayed_; }

 private:
  std::int64_t now_ = 0;
  std::vector<std::string> calls_;
  std::vector<NotificationChannel> channels_;
  std::map<std::int32_t, Pending> scheduled_;
  std::map<std::int32_t, Pending> displayed_;
  std::optional<NotificationIntent> lastIntent_;
  std::vector<std::function<void(std::int32_t)>> receivedHandlers_;
};

class NotificationCentre {
 public:
  static INotificationCentre& Instance();
  // Replaces the centre; nullptr restores a fresh headless one.
  static void Set(std::shared_ptr<INotificationCentre> centre);

 private:
  static std::shared_ptr<INotificationCentre>& Current();
};

}  // namespace kavrik::platform
