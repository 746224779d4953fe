#include "app/tracking/analytics_event.h"

#include <fmt/format.h>

namespace kavrik::app::tracking {

namespace {
std::string_view OrNull(const std::optional<std::string>& text) {
  return text ? std::string_view(*text) : "null";
}
}  // namespace

std::string AnalyticsEvent::ToString() const {
  return fmt::format(
      " Counter = {}\n Value = {}\n Attribute = {}\n Kingdom = {}\n Phylum = {}\n Class = {}\n Family = {}\n"
      " Genus = {}\n",
      Counter, Value, OrNull(Attribute), OrNull(Kingdom), OrNull(Phylum), OrNull(Class), OrNull(Family),
      OrNull(Genus));
}

}  // namespace kavrik::app::tracking
