#include "services/tracking/event_trackers.h"

#include <fmt/format.h>

#include <utility>

#include "core/logging/log.h"
#include "game/commands/page_command.h"
#include "game/model/daily_bonus_database.h"
#include "payments/purchasable_item.h"
#include "payments/purchase_event_args.h"

namespace kavrik::services::tracking {

// ---- KavrikApprovedEventTracker ----

KavrikApprovedEventTracker::KavrikApprovedEventTracker(std::shared_ptr<IEventTracker> eventTracker)
    : eventTracker_(std::move(eventTracker)) {}

// A Passed operation goes to the wrapped tracker unchanged; a Dropped one is never sent.
#define EVENT_TRACKER_APPROVED_Passed(Name, ...) \
  { eventTracker_->Name(EVENT_TRACKER_ARGS(__VA_ARGS__)); }
#define EVENT_TRACKER_APPROVED_Dropped(Name, ...) \
  {}
#define EVENT_TRACKER_OPERATION(Name, Approved, NoOpLine, ...)                    \
  void KavrikApprovedEventTracker::Name(EVENT_TRACKER_UNUSED_PARAMS(__VA_ARGS__)) \
      EVENT_TRACKER_CAT(EVENT_TRACKER_APPROVED_, Approved)(Name __VA_OPT__(, ) __VA_ARGS__)
#include "app/tracking/event_tracker_operations.inc"
#undef EVENT_TRACKER_OPERATION
#undef EVENT_TRACKER_APPROVED_Passed
#undef EVENT_TRACKER_APPROVED_Dropped

// ---- EventTrackerNoOp ----

namespace {

void Line(const std::string& text) { core::Log<EventTrackerNoOp>::Debug("{0}", text); }

template <typename... Args>
std::string Text(fmt::format_string<Args...> format, Args&&... args) {
  return fmt::format(format, std::forward<Args>(args)...);
}

// The format's first two fields are the current bonus's day and rewards text, both empty without
// a current bonus (asked for once: a missing one is logged).
template <typename... Args>
std::string BonusText(fmt::format_string<const std::string&, const std::string&, Args...> format,
                      const game::model::DailyBonusDatabase& database, Args&&... args) {
  std::string day;
  std::string rewards;
  if (const auto bonus = database.GetCurrentBonus()) {
    day = std::to_string(bonus->Day());
    rewards = bonus->Rewards().ToString();
  }
  return fmt::format(format, std::as_const(day), std::as_const(rewards), std::forward<Args>(args)...);
}

const char* Bool(bool value) { return value ? "True" : "False"; }

std::string ItemId(const payments::PurchasableItem* item) {
  return item ? item->Id().value_or("") : std::string();
}

}  // namespace

#define EVENT_TRACKER_OPERATION(Name, Approved, NoOpLine, ...) \
  void EventTrackerNoOp::Name(EVENT_TRACKER_UNUSED_PARAMS(__VA_ARGS__)) { Line(NoOpLine); }
#include "app/tracking/event_tracker_operations.inc"
#undef EVENT_TRACKER_OPERATION

}  // namespace kavrik::services::tracking
