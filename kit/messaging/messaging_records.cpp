#include "kit/messaging/messaging_records.h"

namespace kavrik::kit::messaging {

core::JsonObject OptOutStatusParams::ToDictionary(bool optOut) const {
  core::JsonObject body{{"apps", ToAppsList(apps_)}};
  if (!optOut) body.Set("global", core::JsonObject{{"opt_out", 0}});
  return body;
}

core::JsonValue::List OptOutStatusParams::ToAppsList(const std::vector<OptOutStatus>& apps) {
  core::JsonValue::List list;
  for (const auto& app : apps)
    list.emplace_back(core::JsonObject{{"app_id", app.AppId()}, {"opt_out", app.OptOut()}});
  return list;
}

}  // namespace kavrik::kit::messaging
