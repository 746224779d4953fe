/*
 * Turns collected traffic counters into a readable report and into JSON records. Both forms read
 * the shared info objects at the time of the call, so two calls can differ if counting went on in
 * between. GetSummary sorts the size lists inside those objects although it is const, so callers
 * must keep registrations from running alongside it. A missing total is treated as zero traffic in
 * both forms.
 */
#include "net/profiling/network_profiling_result.h"

#include <algorithm>
#include <cmath>

#include "core/text/date_time.h"
#include "core/text/format.h"
#include "core/util/time_util.h"

namespace kavrik::net::profiling {
namespace {

// Without transfers the mean is 0, which avoids a 0/0 that would yield NaN.
double Average(std::uint64_t bytes, std::uint64_t transfers) {
  return transfers == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(transfers);
}

// Expects ascending input. With an even count it takes the mean of the two middle values: for 10,
// 20, 40, 100 these are 20 and 40, giving 30. Converting before the addition keeps the sum from
// wrapping around.
double Median(const std::vector<std::uint64_t>& sorted) {
  const std::size_t n = sorted.size();
  if (n == 0) return 0.0;
  if (n % 2 == 1) return static_cast<double>(sorted[n / 2]);
  return (static_cast<double>(sorted[n / 2 - 1]) + static_cast<double>(sorted[n / 2])) / 2.0;
}

// The JSON number is signed, so counts up to the int64_t maximum keep their value.
core::JsonValue Unsigned(std::uint64_t value) { return core::JsonValue(static_cast<std::int64_t>(value)); }

// "<prefix>BytesTotal", Min, Max, Mean, Median of one direction; sorts `sizes` in place.
void AddDirection(core::JsonObject& record, const std::string& prefix, std::vector<std::uint64_t>& sizes,
                  std::uint64_t bytes, std::uint64_t transfers) {
  // Must come first: minimum and maximum are read from the ends of the list, and Median needs it
  // ordered. The list belongs to the live info object, so its arrival order is lost.
  std::sort(sizes.begin(), sizes.end());
  record.Set(prefix + "BytesTotal", Unsigned(bytes));
  record.Set(prefix + "BytesMin", Unsigned(sizes.empty() ? 0 : sizes.front()));
  record.Set(prefix + "BytesMax", Unsigned(sizes.empty() ? 0 : sizes.back()));
  // The mean comes from the running counters, whereas minimum, maximum and median come from the
  // size list.
  record.Set(prefix + "BytesMean",
             NetworkProfilingResult::RoundToSignificantDigits(Average(bytes, transfers), 6));
  record.Set(prefix + "BytesMedian", NetworkProfilingResult::RoundToSignificantDigits(Median(sizes), 6));
}

// Runs once per record, so records of one summary may carry slightly different times; runId is
// what ties them together. A time that cannot be formatted becomes an empty string.
core::JsonObject RecordHead(const std::string& runId, const std::string& profilingType) {
  const auto now = core::FormatDateTime(core::ToLocalTime(core::TimeUtil::CurrentDateTime()), "o");
  return core::JsonObject{{"dateTime", now.value_or("")}, {"runId", runId}, {"profilingType", profilingType}};
}

}  // namespace

std::string NetworkProfilingResult::TrafficText(const NetworkTrafficInfo& info) {
  return core::Format(
      "outgoing={0} bytes ({1} transfers), incoming={2} bytes ({3} transfers), outgoing_average={4} bytes, "
      "incoming_average={5} bytes",
      info.OutgoingTransferredBytes, info.OutgoingTransfers, info.IncomingTransferredBytes,
      info.IncomingTransfers, Average(info.OutgoingTransferredBytes, info.OutgoingTransfers),
      Average(info.IncomingTransferredBytes, info.IncomingTransfers));
}

// Scales the magnitude into the range from 0.1 up to 1, rounds there and scales back. For
// 1234.5678 and 6 digits the scale is 10000: 0.12345678 becomes 0.123457 and the result is
// 1234.57. Zero returns early because its logarithm is not finite, and the sign is set aside
// because a negative number has no real logarithm.
double NetworkProfilingResult::RoundToSignificantDigits(double value, int digits) {
  if (value == 0.0) return 0.0;
  const double sign = value < 0 ? -1.0 : 1.0;
  const double magnitude = std::abs(value);
  const double scale = std::pow(10.0, std::floor(std::log10(magnitude)) + 1);
  const double factor = std::pow(10.0, digits);
  return sign * scale * (std::round(magnitude / scale * factor) / factor);
}

std::string NetworkProfilingResult::ToString() const {
  const NetworkTrafficInfo empty;
  std::string text = core::Format(
      "\nNetwork Profiling Results:\nTotal: {0}\n------------\nNetwork traffic per places in code:\n",
      TrafficText(TotalTrafficInfo ? *TotalTrafficInfo : empty));
  // Scopes are listed even without traffic, while the URL loop below skips idle entries. Scope and
  // TrafficInfo pointers are dereferenced unchecked, so both must be set.
  for (const auto& scope : NetworkScopeInfos) {
    text += core::Format("Place: \"{0}\" {1}, calls={2}\n", scope->ScopeName,
                         TrafficText(*scope->TrafficInfo), scope->NumberOfCalls);
  }
  text += "\n------------\nNetwork traffic per URLs:\n";
  for (const auto& url : UrlTrafficInfos) {
    if (url.TrafficInfo->IsTrafficDetected()) {
      text += core::Format("URL: \"{0}\" {1}\n", url.Url, TrafficText(*url.TrafficInfo));
    }
  }
  return text + "\n";
}

std::vector<core::JsonObject> NetworkProfilingResult::GetSummary(const std::string& runId,
                                                                 const std::string& profilingType,
                                                                 bool extended) const {
  std::vector<core::JsonObject> records;
  // The conditional yields a copy of the vector, or an empty one when not extended. The copied
  // entries still point to the shared info objects.
  for (const auto& url : extended ? UrlTrafficInfos : std::vector<UrlTrafficInfo>()) {
    // Non-const because AddDirection sorts the lists in place.
    NetworkTrafficInfo& info = *url.TrafficInfo;
    if (!info.IsTrafficDetected()) continue;
    core::JsonObject record = RecordHead(runId, profilingType);
    record.Set("url", url.Url);
    AddDirection(record, "incoming", info.IncomingBytesList, info.IncomingTransferredBytes,
                 info.IncomingTransfers);
    AddDirection(record, "outgoing", info.OutgoingBytesList, info.OutgoingTransferredBytes,
                 info.OutgoingTransfers);
    record.Set("incomingTransfers", Unsigned(info.IncomingTransfers));
    record.Set("outgoingTransfers", Unsigned(info.OutgoingTransfers));
    const auto callers = info.TransferCallers();
    // The key is left out when no callers are known, so readers must not expect it in each record.
    if (!callers.empty()) record.Set("urlCallers", core::JsonValue::List(callers.begin(), callers.end()));
    records.push_back(std::move(record));
  }
  const NetworkTrafficInfo empty;
  const NetworkTrafficInfo& total = TotalTrafficInfo ? *TotalTrafficInfo : empty;
  // The suffix sets the total apart from the URL records: "Traffic" becomes "TrafficSummary". This
  // record is added even when nothing was counted, so the returned list is never empty and the
  // total is its last element.
  core::JsonObject summary = RecordHead(runId, profilingType + "Summary");
  summary.Set("incomingBytesSummary", Unsigned(total.IncomingTransferredBytes));
  summary.Set("outgoingBytesSummary", Unsigned(total.OutgoingTransferredBytes));
  summary.Set("incomingTransfersSummary", Unsigned(total.IncomingTransfers));
  summary.Set("outgoingTransfersSummary", Unsigned(total.OutgoingTransfers));
  records.push_back(std::move(summary));
  return records;
}

// A linear search for the exact, case-sensitive name. The returned pointer shares the live scope
// info, so changes made through it reach the counting state.
std::shared_ptr<NetworkScopeInfo> NetworkProfilingResult::GetNetworkScopeInfo(
    const std::string& scopeName) const {
  for (const auto& scope : NetworkScopeInfos) {
    if (scope->ScopeName == scopeName) return scope;
  }
  return nullptr;
}

}  // namespace kavrik::net::profiling
