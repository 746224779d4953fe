// TrackServiceJson: the track service that sends each operation to the tracking backend at once,
// as a POST with a JSON body under "/track/" through the kit's service client. The batched
// service sends all its queued traffic through LogEvents of this class.
//
// Every request ends with the identity members of the configured scheme and "appLoadId". No
// operation throws: rejected input never reaches the network and comes back as a precondition
// failure; an exception while building or sending is logged and answered with the failure form of
// the operation's result. Only transport failures can be retryable. Any thread; the one state it
// changes is the batch id and index of the calls and events it sends, so one call or event must
// not be in two sends at once. Continuations run on the thread that completes the request.
//
// The operations live in three files: the plumbing, send keys, lists and ids here
// (track_service_json.cpp), the single calls (track_service_json_calls.cpp) and the grouped
// sends of LogBatch and LogEvents (track_service_json_batches.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/device/device_info_base.h"
#include "core/json/json_fragment.h"
#include "core/util/guid_source.h"
#include "kit/common/service_client_base.h"
#include "kit/track/standard_props_strategy.h"
#include "kit/track/track_api.h"
#include "kit/track/track_hooks.h"
#include "kit/track/track_providers.h"
#include "kit/track/track_service_base.h"

namespace kavrik::kit::track {

class TrackServiceJson : public TrackServiceBase {
 public:
  static constexpr std::string_view kPreconditionFailed = "Precondition failed";
  static constexpr std::string_view kSessionMustBeSet = "serviceClient.Session must be set";
  static constexpr std::string_view kUnrecognizedData = "Server returned unrecognized data for track call.";
  static constexpr std::string_view kExceptionThrown = "Exception has been thrown in TrackServiceJson.";

  // serviceClient, appLoadIdProvider, trackHooks and deviceInfo must be set, or the service is
  // left without any of its fields. A null strategy means Draft5 over the same client and device;
  // a null GUID source (the batch uuids of calls sent without one) the process-wide one.
  TrackServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                   std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                   std::shared_ptr<TrackHooks> trackHooks, std::shared_ptr<core::DeviceInfoBase> deviceInfo,
                   std::shared_ptr<StandardPropsStrategyBase> standardPropsStrategy,
                   std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
                   const std::shared_ptr<core::IGuidSource>& guidSource = nullptr);
  // The process-wide device information.
  TrackServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                   std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                   std::shared_ptr<TrackHooks> trackHooks,
                   std::shared_ptr<StandardPropsStrategyBase> standardPropsStrategy,
                   std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider,
                   const std::shared_ptr<core::IGuidSource>& guidSource = nullptr);

  // An already completed failure without error value and with the message "Precondition failed".
  static ResultTask PreconditionFailedTask();

  void SendImmediately() override {}
  // The operations of the table (track_operations.inc) in every form it gives them.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_DECLARE(ResultTask, Name, Form, Fields)
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION
  // The narrower send-key forms are the base's, which pass the player ids on as absent.
  using TrackServiceBase::BuildSendKey;
  using TrackServiceBase::RebuildSendKey;
  TRACK_SERVICE_OPERATIONS(TRACK_SERVICE_OVERRIDE)
  ResultTask LogWindowsAdTracking() override;

 private:
  using Writer = std::function<bool(core::JsonFragment&)>;
  using StringTask = ServiceClientBase::StringTask;
  // Record texts grouped by batch id, in order of first appearance.
  using BatchGroups = std::vector<std::pair<std::string, std::vector<std::string>>>;

  // The call members, then `identity` (the strategy's members when empty), then "appLoadId".
  ResultTask ServiceCall(const TrackApi& api, std::string_view path, std::string_view trace,
                         const Writer& write, const Writer& identity = nullptr);
  // The message family: needs user authorisation and writes its own identity members.
  ResultTask MessageCall(const TrackApi& api, std::string_view path, std::string_view trace,
                         const Writer& write, const Writer& identity);
  // Writes the message identity members named by `members` ("vid", "clientId", "overrideSnid",
  // "<prefix>PrimarySn", "<prefix>PrimaryVid") in that order; false without a session.
  bool WriteSessionMembers(core::JsonFragment& request, std::initializer_list<std::string_view> members,
                           std::string_view prefix);
  OptPid SessionPlayerId() const;
  ResultTask ReadSingle(const StringTask& task) const;
  MultiTask MultiCall(const CallList& trackCalls, bool countOnly);
  SendKeyTask SendKeyCall(std::string_view name, std::string_view path, const Writer& write);
  AnalyticsFlowTask AnalyticsFlowCall(std::string_view name, std::string_view path, const OptString& appId);
  StringTask Post(std::string_view path, const std::string& body) const;
  // {"batches":[{"batchUuid","records"}...], identity members, "appLoadId"}; absent when the
  // identity scheme refuses.
  std::optional<std::string> BatchBody(const BatchGroups& groups);
  // The two kinds of grouped send (track_service_json_batches.cpp) and their one sender.
  struct CallBatches;
  struct EventBatches;
  template <typename Kind>
  platform::Task<typename Kind::Outcome> SendBatches(
      const std::optional<std::vector<typename Kind::Entry>>& entries);
  bool HasSession() const;
  void WriteAppLoadId(core::JsonFragment& request);
  bool WriteStandardProps(core::JsonFragment& request) { return standardPropsStrategy_->Write(request); }
  void RaiseGenerated(const TrackCallBase* call);

  std::shared_ptr<core::IGuidSource> guidSource_;
  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::shared_ptr<JsonTrackCallFactory> trackCallFactory_;
  std::shared_ptr<StandardPropsStrategyBase> standardPropsStrategy_;
  std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider_;
  std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider_;
  std::shared_ptr<TrackHooks> trackHooks_;
  std::shared_ptr<core::DeviceInfoBase> deviceInfo_;
};

}  // namespace kavrik::kit::track
