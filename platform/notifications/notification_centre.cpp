/*
 * Simulates a notification scheduler in memory, driven by a clock that moves only when told to. A
 * notification enters the scheduled map, moves to the displayed map when time reaches it, and
 * leaves on a tap or a cancel. Requests to register, send or cancel are logged before they take
 * effect, even when a cancel matches nothing; Advance, Tap and status checks add no log line.
 */
#include "platform/notifications/notification_centre.h"

#include <utility>

namespace kavrik::platform {

void HeadlessNotificationCentre::RegisterChannel(const NotificationChannel& channel) {
  calls_.push_back("RegisterChannel " + channel.id);
  channels_.push_back(channel);
}

void HeadlessNotificationCentre::SendNotificationWithExplicitId(const DeviceNotification& notification,
                                                                const std::string& channelId,
                                                                std::int32_t id) {
  // Sent at time 100 with a delay of 50, it is due at 150. A delay of zero still waits for the
  // next Advance.
  const std::int64_t dueAt = now_ + notification.fireInSeconds;
  calls_.push_back("Send " + std::to_string(id) + " at " + std::to_string(dueAt));
  // Sending again under a pending id replaces the earlier notification and its due time.
  scheduled_[id] = Pending{notification, channelId, dueAt};
}

void HeadlessNotificationCentre::CancelScheduledNotification(std::int32_t id) {
  calls_.push_back("CancelScheduled " + std::to_string(id));
  scheduled_.erase(id);
}

void HeadlessNotificationCentre::CancelAllScheduledNotifications() {
  calls_.emplace_back("CancelAllScheduled");
  scheduled_.clear();
}

void HeadlessNotificationCentre::CancelDisplayedNotification(std::int32_t id) {
  calls_.push_back("CancelDisplayed " + std::to_string(id));
  displayed_.erase(id);
}

void HeadlessNotificationCentre::CancelAllDisplayedNotifications() {
  calls_.emplace_back("CancelAllDisplayed");
  displayed_.clear();
}

NotificationStatus HeadlessNotificationCentre::CheckScheduledNotificationStatus(std::int32_t id) const {
  // An id can be in both maps when it is sent again while still shown; Scheduled wins then.
  if (scheduled_.count(id)) return NotificationStatus::Scheduled;
  if (displayed_.count(id)) return NotificationStatus::Delivered;
  return NotificationStatus::Unknown;
}

void HeadlessNotificationCentre::AddNotificationReceivedHandler(
    std::function<void(std::int32_t id)> handler) {
  if (handler) receivedHandlers_.push_back(std::move(handler));
}

void HeadlessNotificationCentre::Advance(std::int64_t seconds) {
  now_ += seconds;
  // Ids are gathered first because erasing an entry would invalidate the iterator walking the map.
  // They come in ascending id order, not by due time. Anything a handler sends under a new id
  // waits for the next Advance.
  std::vector<std::int32_t> due;
  for (const auto& [id, pending] : scheduled_) {
    if (pending.dueAt <= now_) due.push_back(id);
  }
  for (const std::int32_t id : due) {
    displayed_[id] = scheduled_[id];
    scheduled_.erase(id);
    // A copy: a handler may add another.
    const auto handlers = receivedHandlers_;
    // The entry has already moved, so a handler that checks this id's status sees Delivered.
    for (const auto& handler : handlers) handler(id);
  }
}

bool HeadlessNotificationCentre::Tap(std::int32_t id) {
  const auto found = displayed_.find(id);
  if (found == displayed_.end()) return false;
  // Must be built before the erase, which invalidates found. It stays the last intent until
  // another tap succeeds.
  lastIntent_ = NotificationIntent{id, found->second.notification.intentData};
  displayed_.erase(found);
  return true;
}

std::shared_ptr<INotificationCentre>& NotificationCentre::Current() {
  static std::shared_ptr<INotificationCentre> current = std::make_shared<HeadlessNotificationCentre>();
  return current;
}

INotificationCentre& NotificationCentre::Instance() { return *Current(); }

void NotificationCentre::Set(std::shared_ptr<INotificationCentre> centre) {
  Current() = centre ? std::move(centre) : std::make_shared<HeadlessNotificationCentre>();
}

}  // namespace kavrik::platform
