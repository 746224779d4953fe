// NetworkProfilingResult: the counts handed out by NetworkScopeManager, as a text report and as
// summary records for an analytics sink. It shares the live info objects of the counting state, so
// later registrations show through it until the state is reset. Not synchronised.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/json/json_value.h"
#include "net/profiling/profiler_state.h"

namespace kavrik::net::profiling {

class NetworkProfilingResult {
 public:
  std::vector<std::shared_ptr<NetworkScopeInfo>> NetworkScopeInfos;
  std::vector<UrlTrafficInfo> UrlTrafficInfos;
  std::shared_ptr<NetworkTrafficInfo> TotalTrafficInfo;

  // Every scope, then every URL with traffic.
  std::string ToString() const;
  // With `extended`, one record per URL with traffic (sorting its size lists in place), then one
  // summary record of the total. Keys in the order the sink expects.
  std::vector<core::JsonObject> GetSummary(const std::string& runId, const std::string& profilingType,
                                           bool extended) const;
  // The first scope info named `scopeName`, or nullptr.
  std::shared_ptr<NetworkScopeInfo> GetNetworkScopeInfo(const std::string& scopeName) const;

  // "outgoing=... incoming_average=... bytes" for one info.
  static std::string TrafficText(const NetworkTrafficInfo& info);
  // `value` rounded to `digits` significant digits.
  static double RoundToSignificantDigits(double value, int digits);
};

}  // namespace kavrik::net::profiling
