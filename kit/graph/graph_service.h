// GraphService: the client of the maker's social graph web service, over the kit's service client.
//
// Every primary operation checks first (authorisation, then its filter or request objects; all
// failures collected) and answers a failed check at once with PreconditionFailure and the
// collected message, sending nothing. Otherwise it sends one request to
// "graph/v1.1/app/<app id>/player/<target>/<links|bonds|invites|blocks>[/view|/_all]" with the
// filter's query, and reads the reply: a transport failure is Unknown "Unknown." (with a response)
// or InternalError "No response."; "status" 1 is the server's error; any other status is read by
// the operation's reply reader, whose exception becomes Unknown "An exception occured while
// parsing the response.". A reply without an integer "status" faults the task.
//
// The convenience overloads build a filter or request list and call the primary form through its
// virtual slot; the single-item forms call the plural form and answer its first hit, or NoHits.
//
// A deletion filter must narrow the deletion by what the request sends: DeleteLinks and
// DeleteBonds send only players and types, the invitation discards also the age; a filter that is
// valid only through a setting that is not sent is refused (PreconditionFailure), since the
// request would delete more than the filter says.
//
// Main thread only; replies are read on the service client's dispatcher. Shares the client.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/json/json_value.h"
#include "core/result/multi_preconditions.h"
#include "kit/common/service_client_base.h"
#include "kit/common/services_settings.h"
#include "kit/graph/graph_service_base.h"

namespace kavrik::kit::graph {

class GraphService : public GraphServiceBase {
 public:
  static constexpr std::string_view BaseAppUrlTemplate = "/graph/{0}/app/{1}/player/";
  static constexpr std::string_view Version = "v1.1";

  GraphService(std::shared_ptr<ServiceClientBase> serviceClient,
               const std::shared_ptr<const ServicesSettings>& servicesSettings);

  KAVRIK_GRAPH_OPERATIONS(KAVRIK_GRAPH_DECLARE_OVERRIDE)

  // The error every single-item operation reports when its plural call found nothing.
  static const GraphErrorPtr& NoHitsErrorInfo();

 private:
  using Json = core::JsonObject;
  enum class Auth { UserOrInternal, ByTarget };
  // One primary operation's request: its entry Trace text, authorisation rule, path and method.
  struct Call {
    std::string_view entry;
    Auth auth;
    const std::string* urlTemplate;
    net::WebMethod method;
  };

  void RecordAuth(core::MultiPreconditions& checks, Auth auth, const PidOpt& targetPid) const;
  Pid ResolveTarget(const PidOpt& targetPid) const;
  std::string Path(const std::string& urlTemplate, const Pid& target) const;

  template <typename R, typename Parse>
  platform::Task<R> Send(const std::string& path, net::WebMethod method,
                         const std::optional<std::string>& body, Parse parse) const;
  template <typename R, typename Request>
  platform::Task<R> SendBulk(std::string_view entry, std::string_view selfWarning,
                             const std::vector<Request>& objects, const PidOpt& targetPid,
                             const std::string& urlTemplate) const;
  // The pipeline of a primary operation without a body: check(checks) records its argument checks;
  // query(path, first, target, checks) appends the query and answers false after a failed late check;
  // parse(reply, target) reads a successful reply.
  template <typename R, typename Check, typename Query, typename Parse>
  platform::Task<R> Filtered(const Call& call, const PidOpt& targetPid, Check check, Query query,
                             Parse parse) const;
  template <typename Filter>
  using PlayersOf = const std::optional<PidList>& (Filter::*)() const;
  using QueryPlayers = GraphQuery& (GraphQuery::*)(const std::optional<PidList>&);
  // The two invitation discards: the filter's players are sent as "from" (incoming) or "to"
  // (outgoing); without a filter every invitation of the direction goes ("to"/"from" = "me").
  template <typename R, typename Filter, typename Parse>
  platform::Task<R> DiscardInvites(std::string_view entry, const Filter* filter, const PidOpt& targetPid,
                                   std::string_view validText, PlayersOf<Filter> players,
                                   QueryPlayers sendPlayers, std::string_view meParameter,
                                   Parse parseHit) const;
  template <typename R, typename Parse>
  platform::Task<R> DeleteAll(std::string_view entry, const std::string& urlTemplate, const PidOpt& targetPid,
                              Parse parse) const;

  std::string blocksUrlTemplate_;
  std::string linksUrlTemplate_;
  std::string bondsUrlTemplate_;
  std::string viewInvitesUrlTemplate_;
  std::string invitesUrlTemplate_;
  std::string viewLinksUrlTemplate_;
  std::string viewBondsUrlTemplate_;
  std::shared_ptr<ServiceClientBase> serviceClient_;
  std::string appId_;
};

}  // namespace kavrik::kit::graph
