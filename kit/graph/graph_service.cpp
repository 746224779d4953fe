/*
 * Carries out the graph calls for links, bonds, invitations and blocks: each checks its input,
 * builds a URL path, sends a request and reads the reply into a typed result. Listing, marking and
 * deleting go through Filtered, while creating, inviting and blocking go through SendBulk; both
 * end in Send and ExtractResponse. Single-player calls run the plural call with one player and
 * reduce its result. A failed check yields a finished task with PreconditionFailure and sends
 * nothing. The constructor prepares the app id and URL templates that the calls read.
 */
#include "kit/graph/graph_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/threading/v_task_extensions.h"
#include "kit/common/services_preconditions.h"
#include "kit/graph/graph_internal_utils.h"
#include "kit/graph/graph_preconditions.h"
#include "kit/graph/graph_reply_reader.h"

namespace kavrik::kit::graph {

namespace {

using Log = core::Log<GraphService>;
using Reader = GraphReplyReader;
using Utils = GraphInternalUtils;
using Json = core::JsonObject;
using core::threading::VTaskExtensions;

// The task is already complete, so callers handle a refusal the same way as a reply that carries
// an error.
template <typename R>
platform::Task<R> Refused(const core::MultiPreconditions& checks) {
  return platform::Task<R>::FromResult(
      R(std::make_shared<GraphErrorInfo>(GraphServiceError::PreconditionFailure, checks.ErrorMessage())));
}

// ExtractResponse: the reply of one request as the operation's result.
template <typename R, typename Parse>
R ExtractResponse(const ServiceClientJsonResult& result, const Parse& parse) {
  // Tells two failures apart: a response that arrived but was not successful gives Unknown, no
  // response at all gives InternalError. The client's own error info is passed along in both
  // cases.
  if (!result.IsSuccessful()) {
    const bool hasResponse = result.Response() != nullptr;
    return R(std::make_shared<GraphErrorInfo>(
        hasResponse ? GraphServiceError::Unknown : GraphServiceError::InternalError,
        hasResponse ? "Unknown." : "No response.", result.ErrorInfo()));
  }
  const Json& response = result.ResponseValue();
  // Deliberately unguarded: a reply without an integer status faults the task.
  if (Utils::RequiredInt64(response, "status") == 1) return R(Reader::GetErrorInfo(response));
  // Only parse is guarded: what it throws, such as for a missing key, becomes an Unknown error
  // that keeps the exception. Status 1 has been handled above, so any other status reaches parse.
  try {
    return parse(response);
  } catch (const std::exception&) {
    return R(std::make_shared<GraphErrorInfo>(GraphServiceError::Unknown,
                                              "An exception occured while parsing the response.", nullptr,
                                              std::current_exception()));
  }
}

// ToSingular and its kin: the plural result's first hit, its error, or NoHits.
template <typename Single, typename Multi, typename F>
platform::Task<Single> Singular(const platform::Task<Multi>& plural, F fromResult) {
  // fromResult is captured by value because the callback may run after this function has returned.
  return VTaskExtensions::CallbackOrForwardErrors(plural, [fromResult](const platform::Task<Multi>& done) {
    const Multi& result = done.Result();
    // The error must be tested before the list: a failed plural result has no hits either, and
    // would otherwise be reported as NoHits with its real error lost.
    if (!result.IsSuccessful()) return Single(result.ErrorInfo());
    // After this test fromResult may call Hits().front(), which is undefined on an empty list.
    if (result.Hits().empty()) return Single(GraphService::NoHitsErrorInfo());
    return fromResult(result);
  });
}

// Takes the first hit with the plural's label and total. Further hits are ignored, and additions
// are not carried over.
template <typename Single, typename Multi>
platform::Task<Single> FirstHit(const platform::Task<Multi>& plural) {
  return Singular<Single>(plural, [](const Multi& result) {
    return Single(result.Label(), result.Total(), result.Hits().front());
  });
}

// CreateLink and BlockPlayer: the first per-player outcome.
template <typename Single, typename Multi>
platform::Task<Single> FirstOutcome(const platform::Task<Multi>& plural) {
  // There are two levels of failure. An error of the whole request has been turned into a result
  // by Singular; here the request succeeded, and the outcome for the one player decides, with
  // label and total kept either way.
  return Singular<Single>(plural, [](const Multi& result) {
    const BasicSubresult& first = result.Hits().front();
    if (first.IsSuccessful()) return Single(result.Label(), result.Total());
    return Single(result.Label(), result.Total(), first.ErrorInfo());
  });
}

// An absent list contains nobody.
bool Contains(const std::optional<PidList>& players, const Pid& player) {
  return players && std::find(players->begin(), players->end(), player) != players->end();
}

// A reply reader that does not need the target player.
template <typename R>
auto NoTarget(R (*read)(const Json&)) {
  // Adapts a one-argument reader to the (response, target) form in which Filtered calls its parse
  // step.
  return [read](const Json& response, const Pid&) { return read(response); };
}

// The reader of a reply whose required hits are each read by `parse`.
template <typename R, typename F>
auto HitsOf(F parse) {
  // R must be a list result, since the reader fills its HitList; a reply without "hits" fails to
  // parse.
  return [parse](const Json& response, const Pid&) {
    return Reader::CreateHitsResultFromJson<R>(response, parse);
  };
}

// The filter of a convenience overload: these players and one type.
template <typename Filter, typename Type>
Filter PlayersAndType(void (Filter::*setPlayers)(std::optional<PidList>), PidList players, const Type& type) {
  // The setter is passed as a member pointer so that one helper serves filters that name players
  // by "from" and those that use "to". The filter is returned by value, and callers pass its
  // address on for the length of the call.
  Filter filter;
  (filter.*setPlayers)(std::move(players));
  filter.SetTypes(std::vector<Type>{type});
  return filter;
}

// An absent list and an empty one count the same: neither names a player.
bool NonEmpty(const std::optional<PidList>& players) { return players && !players->empty(); }

// Message of the check that keeps a deletion filter from going out with nothing in the query to
// narrow it to certain players. A filter that sets only types, for example, is refused.
constexpr std::string_view kUnsentNarrowing =
    "Deletion filter names the players (or, for invitations, an age) "
    "that the request sends.";

}  // namespace

GraphService::GraphService(std::shared_ptr<ServiceClientBase> serviceClient,
                           const std::shared_ptr<const ServicesSettings>& servicesSettings)
    : serviceClient_(std::move(serviceClient)) {
  core::MultiPreconditions checks;
  checks.NotNull(serviceClient_, "serviceClient");
  checks.NotNull(servicesSettings, "servicesSettings");
  // The checks above record a null pointer and do not leave the constructor, so the settings still
  // need this guard before they are read.
  if (servicesSettings) appId_ = servicesSettings->VarloAppId().value_or("");
  // "{0}/" is added after Format has run, so that the placeholder survives into the templates.
  // Path later fills it with the player id: for player P the blocks template ends in "P/blocks".
  // Inside the first Format call it would be replaced at once.
  const std::string base = core::Format(BaseAppUrlTemplate, Version, appId_) + "{0}/";
  blocksUrlTemplate_ = base + "blocks";
  linksUrlTemplate_ = base + "links";
  bondsUrlTemplate_ = base + "bonds";
  viewInvitesUrlTemplate_ = base + "invites/view";
  invitesUrlTemplate_ = base + "invites";
  viewLinksUrlTemplate_ = base + "links/view";
  viewBondsUrlTemplate_ = base + "bonds/view";
}

const GraphErrorPtr& GraphService::NoHitsErrorInfo() {
  // Built on the first call and then shared by every NoHits result, so its content must be treated
  // as read-only.
  static const GraphErrorPtr info = std::make_shared<GraphErrorInfo>(
      GraphServiceError::NoHits, "Request was successful, but no hits were returned.");
  return info;
}

// Chooses which authorization the call needs and records a missing one in checks; the caller
// decides when to refuse. Under ByTarget, naming a target requires internal authorization, while
// leaving it out means acting as the signed-in user. UserOrInternal accepts either, with or
// without a target.
void GraphService::RecordAuth(core::MultiPreconditions& checks, Auth auth, const PidOpt& targetPid) const {
  if (auth == Auth::UserOrInternal) {
    ServicesMultiPreconditions::HasUserOrInternalAuth(checks, serviceClient_);
  } else if (targetPid) {
    ServicesMultiPreconditions::HasInternalAuth(checks, serviceClient_);
  } else {
    ServicesMultiPreconditions::HasUserAuth(checks, serviceClient_);
  }
}

// An explicit target wins over the session's player; with neither, the result is a default Pid. It
// uses the client directly, so callers run it only after the authorization checks have passed.
Pid GraphService::ResolveTarget(const PidOpt& targetPid) const {
  if (targetPid) return *targetPid;
  const auto session = serviceClient_->Session();
  return session ? session->PlayerId() : Pid();
}

std::string GraphService::Path(const std::string& urlTemplate, const Pid& target) const {
  return core::Format(urlTemplate, target.ToString());
}

// A missing body and an empty one differ: only nullopt selects the request without a body. parse
// is moved into the callback, which runs when the reply arrives, so it must own what it needs and
// must not hold a pointer to a caller's filter.
template <typename R, typename Parse>
platform::Task<R> GraphService::Send(const std::string& path, net::WebMethod method,
                                     const std::optional<std::string>& body, Parse parse) const {
  auto request = body ? serviceClient_->RequestJsonWithString(path, method, *body)
                      : serviceClient_->RequestJson(path, method);
  return VTaskExtensions::CallbackOrForwardErrors(
      request, [parse = std::move(parse)](const platform::Task<ServiceClientJsonResult>& done) {
        return ExtractResponse<R>(done.Result(), parse);
      });
}

// Common course of the calls that send no body. check and query both run before this function
// returns, which is why callers may pass lambdas that point to a filter on their own stack. Only
// parse outlives the call. check sees the input alone; query also gets the resolved target and can
// still refuse.
template <typename R, typename Check, typename Query, typename Parse>
platform::Task<R> GraphService::Filtered(const Call& call, const PidOpt& targetPid, Check check, Query query,
                                         Parse parse) const {
  Log::Trace(call.entry);
  core::MultiPreconditions checks;
  RecordAuth(checks, call.auth, targetPid);
  check(checks);
  // Authorization and filter are both checked before refusing, so a failure in the first does not
  // hide one in the second.
  if (!checks.IsSuccessful()) return Refused<R>(checks);
  const Pid target = ResolveTarget(targetPid);
  std::string path = Path(*call.urlTemplate, target);
  // True because the path has no query parameter yet; the query step gets it by reference together
  // with the path.
  bool first = true;
  // A query step that returns false must have recorded its reason in checks, because the refusal
  // takes its message from there.
  if (!query(path, first, target, checks)) return Refused<R>(checks);
  // The target is copied into the callback so that readers can later tell incoming from outgoing
  // entries by the same player the request was made for.
  return Send<R>(path, call.method, std::nullopt,
                 [parse, target](const Json& response) { return parse(response, target); });
}

// One body for both directions of invitations. players reads the filter's list of other players,
// sendPlayers is the query method of the same direction, and meParameter names the opposite side.
// For incoming invitations these are From, GraphQuery::From and "to"; for outgoing ones To,
// GraphQuery::To and "from".
template <typename R, typename Filter, typename Parse>
platform::Task<R> GraphService::DiscardInvites(std::string_view entry, const Filter* filter,
                                               const PidOpt& targetPid, std::string_view validText,
                                               PlayersOf<Filter> players, QueryPlayers sendPlayers,
                                               std::string_view meParameter, Parse parseHit) const {
  return Filtered<R>(
      {entry, Auth::ByTarget, &invitesUrlTemplate_, net::WebMethod::Delete}, targetPid,
      [=](core::MultiPreconditions& checks) {
        // A null filter passes the first check, so it is tested again before being dereferenced.
        // An invalid filter stops here and does not add a second message.
        if (checks.True(filter == nullptr || filter->IsValid(), validText) && filter != nullptr) {
          // Types alone are not enough: the filter must name at least one player or set an age. An
          // age without players passes.
          checks.True(NonEmpty((filter->*players)()) || filter->Age().has_value(), kUnsentNarrowing);
        }
      },
      [=, this](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        if (filter == nullptr) {
          // No filter discards every invitation of this direction.
          GraphQuery::AppendParameter(path, first, meParameter, "me");
        } else {
          (GraphQuery(*filter).Age(filter->Age()).*sendPlayers)((filter->*players)())
              .BondTypes(filter->Types())
              .Append(path, first, appId_);
        }
        return true;
      },
      HitsOf<R>(parseHit));
}

// Deletes everything under one URL without a filter. The "/_all" suffix makes this a path of its
// own: for player P the links call ends in "P/links/_all", so it cannot be mistaken for a filtered
// delete that lost its parameters.
template <typename R, typename Parse>
platform::Task<R> GraphService::DeleteAll(std::string_view entry, const std::string& urlTemplate,
                                          const PidOpt& targetPid, Parse parse) const {
  return Filtered<R>(
      {entry, Auth::ByTarget, &urlTemplate, net::WebMethod::Delete}, targetPid,
      [](core::MultiPreconditions&) {},
      [](std::string& path, bool&, const Pid&, core::MultiPreconditions&) {
        path += "/_all";
        return true;
      },
      parse);
}

// Sends a list of players in one PUT. It does not use Filtered because the body depends on the
// resolved target, and so the checks come in two rounds: authorization first, then the content of
// the body.
template <typename R, typename Request>
platform::Task<R> GraphService::SendBulk(std::string_view entry, std::string_view selfWarning,
                                         const std::vector<Request>& objects, const PidOpt& targetPid,
                                         const std::string& urlTemplate) const {
  Log::Trace(entry);
  core::MultiPreconditions checks;
  RecordAuth(checks, Auth::ByTarget, targetPid);
  // Refuses before the target is resolved, as the loop below compares each object with it.
  if (!checks.IsSuccessful()) return Refused<R>(checks);
  const Pid target = ResolveTarget(targetPid);
  core::JsonValue::List body;
  for (const Request& object : objects) {
    // An entry for the target itself is not a failure: it is dropped with a warning and the rest
    // is still sent. The reply may then cover fewer players than the caller passed in.
    if (object.PlayerId() == target) {
      Log::Warn(selfWarning);
      continue;
    }
    // Decided at compile time, so the type check and the typed conversion exist only for requests
    // that carry a type; block requests take the other branch.
    if constexpr (std::is_same_v<Request, TypedPlayerRequestObject>) {
      // Unlike the self case, a missing type fails the whole call. The loop goes on so that the
      // remaining objects are checked too, and the refusal follows after it.
      if (!checks.NotNullStruct(object.Type(), "requestObject.Type")) continue;
      body.emplace_back(Utils::TypedPlayerRequestObjectToDictionary(object));
    } else {
      body.emplace_back(Utils::BasicPlayerRequestObjectToDictionary(object));
    }
  }
  // Checks the built body, not the caller's list. A list that names only the target passes through
  // the loop and ends up empty, and is refused here; with the target and player A, the body holds
  // just A and is sent.
  GraphMultiPreconditions::RequestObjectsIsValid(checks, body);
  if (!checks.IsSuccessful()) return Refused<R>(checks);
  // Invitations report a state per player, while the other bulk calls report only success or an
  // error, so the result type selects the reader.
  auto parse = [](const Json& response) {
    if constexpr (std::is_same_v<R, SendInvitesResult>) {
      return Reader::CreateSendInvitesResultFromJson(response);
    } else {
      return Reader::CreateBasicMultiResultFromJson<R>(response);
    }
  };
  return Send<R>(Path(urlTemplate, target), net::WebMethod::Put, core::Json::Serialize(core::JsonValue(body)),
                 parse);
}

// --- links ---

platform::Task<CombinedLinksResult> GraphService::GetLinks(const PidOpt& targetPid) {
  // The cast picks the filter overload; a null filter there means that no query parameters are
  // sent.
  return GetLinks(static_cast<const GetLinksFilter*>(nullptr), targetPid);
}

platform::Task<CombinedLinksResult> GraphService::GetLinks(const LinkType& type, Direction direction,
                                                           const PidOpt& targetPid) {
  // A local filter is enough, because the overload called below reads it before returning its
  // task.
  GetLinksFilter filter;
  filter.SetTypes(std::vector<LinkType>{type});
  filter.SetDirection(direction);
  return GetLinks(&filter, targetPid);
}

// Accepts the signed-in user or internal authorization even when a target is named. The reply is
// split into incoming and outgoing links by comparing each recipient with the target.
platform::Task<CombinedLinksResult> GraphService::GetLinks(const GetLinksFilter* filter,
                                                           const PidOpt& targetPid) {
  return Filtered<CombinedLinksResult>(
      {"Entering GetLinks()", Auth::UserOrInternal, &linksUrlTemplate_, net::WebMethod::Get}, targetPid,
      [filter](core::MultiPreconditions& checks) {
        GraphMultiPreconditions::FilterNullOrValid(checks, filter);
      },
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        // Without a filter the plain links URL is requested, and paging, limit and order are left
        // to the service.
        if (filter != nullptr)
          GraphQuery(*filter)
              .Age(filter->Age())
              .Page(filter->Page())
              .Limit(filter->Limit())
              .To(filter->To())
              .From(filter->From())
              .Viewed(filter->ViewedStatus())
              .Direction(filter->Direction())
              .LinkTypes(filter->Types())
              .Sort(filter->Sort())
              .Append(path, first, appId_);
        return true;
      },
      &Reader::CreateCombinedLinksResultFromJson);
}

// The friend goes into "from" because only incoming links can be marked as viewed. If the service
// returns no hit, the result is a NoHits error and not an empty success.
platform::Task<MarkLinkAsViewedResult> GraphService::MarkLinkAsViewed(const Pid& friendPid,
                                                                      const LinkType& type,
                                                                      const PidOpt& targetPid) {
  const auto filter =
      PlayersAndType<MarkLinksAsViewedFilter>(&MarkLinksAsViewedFilter::SetFrom, PidList{friendPid}, type);
  return FirstHit<MarkLinkAsViewedResult>(MarkLinksAsViewed(&filter, targetPid));
}

platform::Task<MarkLinksAsViewedResult> GraphService::MarkLinksAsViewed(const PidOpt& targetPid) {
  return MarkLinksAsViewed(static_cast<const MarkLinksAsViewedFilter*>(nullptr), targetPid);
}

platform::Task<MarkLinksAsViewedResult> GraphService::MarkLinksAsViewed(const MarkLinksAsViewedFilter* filter,
                                                                        const PidOpt& targetPid) {
  return Filtered<MarkLinksAsViewedResult>(
      {"Entered MarkFriendsAsViewed()", Auth::ByTarget, &viewLinksUrlTemplate_, net::WebMethod::Put},
      targetPid,
      [filter](core::MultiPreconditions& checks) {
        GraphMultiPreconditions::FilterNullOrValid(checks, filter);
      },
      [this, filter](std::string& path, bool& first, const Pid& target, core::MultiPreconditions& checks) {
        // Without a filter the request names no players, types or age, and there is no list to
        // search for the target.
        if (filter == nullptr) return true;
        // This check sits in the query step because the target may come from the session and is
        // not resolved when the filter checks run.
        if (Contains(filter->From(), target)) {
          // Recording a false condition yields a failed result, and its conversion to bool makes
          // Filtered refuse. The operator is called by name so that this return has type bool like
          // the others, as the lambda's deduced return type requires.
          return checks.True(false, "Cannot mark link to self (which cannot exist) as viewed.")
              .
              operator bool();
        }
        GraphQuery(*filter)
            .Age(filter->Age())
            .From(filter->From())
            .LinkTypes(filter->Types())
            .Append(path, first, appId_);
        return true;
      },
      HitsOf<MarkLinksAsViewedResult>(
          [](const Json& hit) { return Utils::CreateIncomingLinkFromJson(hit); }));
}

// Runs the bulk call with one object. If the player is the target, that object is dropped, the
// body is empty and the result is a PreconditionFailure.
platform::Task<CreateLinkResult> GraphService::CreateLink(const Pid& player, const LinkType& type,
                                                          const PidOpt& targetPid) {
  return FirstOutcome<CreateLinkResult>(CreateLinks(TypedRequests{{appId_, player, type}}, targetPid));
}

platform::Task<CreateLinksResult> GraphService::CreateLinks(const PidList& players, const LinkType& type,
                                                            const PidOpt& targetPid) {
  TypedRequests requests;
  // One request object per entry, with the same type; a player listed twice is sent twice.
  for (const Pid& player : players) requests.emplace_back(appId_, player, type);
  return CreateLinks(requests, targetPid);
}

platform::Task<CreateLinksResult> GraphService::CreateLinks(const TypedRequests& requestObjects,
                                                            const PidOpt& targetPid) {
  return SendBulk<CreateLinksResult>("Entered CreateLinks()",
                                     "Cannot link self. Removing request object from list.", requestObjects,
                                     targetPid, linksUrlTemplate_);
}

// Names the player in "to", because these are links that lead from the target to others.
platform::Task<DeleteLinkResult> GraphService::DeleteLink(const Pid& linkPid, const LinkType& type,
                                                          const PidOpt& targetPid) {
  const auto filter = PlayersAndType<LinkDeletionFilter>(&LinkDeletionFilter::SetTo, PidList{linkPid}, type);
  return FirstHit<DeleteLinkResult>(DeleteLinks(&filter, targetPid));
}

platform::Task<DeleteLinksResult> GraphService::DeleteLinks(const PidList& linksToDelete,
                                                            const LinkType& type, const PidOpt& targetPid) {
  // An empty list does not turn into an unfiltered delete: DeleteLinks refuses a filter that names
  // nobody.
  const auto filter = PlayersAndType<LinkDeletionFilter>(&LinkDeletionFilter::SetTo, linksToDelete, type);
  return DeleteLinks(&filter, targetPid);
}

platform::Task<DeleteLinksResult> GraphService::DeleteLinks(const LinkDeletionFilter* filter,
                                                            const PidOpt& targetPid) {
  return Filtered<DeleteLinksResult>(
      {"Entered DeleteLinks()", Auth::ByTarget, &linksUrlTemplate_, net::WebMethod::Delete}, targetPid,
      [filter](core::MultiPreconditions& checks) {
        // The condition also protects the next line: a null filter fails the first check, so it is
        // not dereferenced. There is no "null means everything" here; deleting all links has its
        // own call.
        if (GraphMultiPreconditions::FilterValid(checks, filter))
          checks.True(NonEmpty(filter->To()), kUnsentNarrowing);
      },
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        if (filter != nullptr)
          GraphQuery(*filter).To(filter->To()).LinkTypes(filter->Types()).Append(path, first, appId_);
        return true;
      },
      NoTarget(&Reader::CreateDeleteLinksResultFromJson));
}

// Removes the links of every type without a filter and returns them as outgoing links.
platform::Task<DeleteLinksResult> GraphService::DeleteAllLinks(const PidOpt& targetPid) {
  return DeleteAll<DeleteLinksResult>(
      "Entered DeleteAllLinks()", linksUrlTemplate_, targetPid,
      [](const Json& response, const Pid&) { return Reader::CreateDeleteLinksResultFromJson(response); });
}

// --- bonds ---

platform::Task<BondsResult> GraphService::GetBonds(const PidOpt& targetPid) {
  return GetBonds(static_cast<const GetBondsFilter*>(nullptr), targetPid);
}

platform::Task<BondsResult> GraphService::GetBonds(const BondType& type, const PidOpt& targetPid) {
  GetBondsFilter filter;
  // The type is wrapped in a one-element list because filters take several types at once.
  filter.SetTypes(std::vector<BondType>{type});
  return GetBonds(&filter, targetPid);
}

// Works like GetLinks, but the reply is a single list: bonds are not split by direction, and the
// reader gets the target for each entry instead.
platform::Task<BondsResult> GraphService::GetBonds(const GetBondsFilter* filter, const PidOpt& targetPid) {
  return Filtered<BondsResult>(
      {"Entering GetBonds()", Auth::UserOrInternal, &bondsUrlTemplate_, net::WebMethod::Get}, targetPid,
      [filter](core::MultiPreconditions& checks) {
        GraphMultiPreconditions::FilterNullOrValid(checks, filter);
      },
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        if (filter != nullptr)
          GraphQuery(*filter)
              .Age(filter->Age())
              .Page(filter->Page())
              .Limit(filter->Limit())
              .To(filter->To())
              .Viewed(filter->ViewedStatus())
              .BondTypes(filter->Types())
              .Sort(filter->Sort())
              .Append(path, first, appId_);
        return true;
      },
      &Reader::CreateBondsResultFromJson);
}

platform::Task<BondResult> GraphService::MarkBondAsViewed(const Pid& bondPid, const BondType& type,
                                                          const PidOpt& targetPid) {
  // The other player goes into "from", the side that the marking query sends.
  const auto filter =
      PlayersAndType<MarkBondsAsViewedFilter>(&MarkBondsAsViewedFilter::SetFrom, PidList{bondPid}, type);
  return FirstHit<BondResult>(MarkBondsAsViewed(&filter, targetPid));
}

platform::Task<BondsResult> GraphService::MarkBondsAsViewed(const PidOpt& targetPid) {
  return MarkBondsAsViewed(static_cast<const MarkBondsAsViewedFilter*>(nullptr), targetPid);
}

platform::Task<BondsResult> GraphService::MarkBondsAsViewed(const MarkBondsAsViewedFilter* filter,
                                                            const PidOpt& targetPid) {
  return Filtered<BondsResult>(
      {"Entered MarkBondsAsViewed()", Auth::ByTarget, &viewBondsUrlTemplate_, net::WebMethod::Put}, targetPid,
      [filter](core::MultiPreconditions& checks) {
        GraphMultiPreconditions::FilterNullOrValid(checks, filter);
      },
      [this, filter](std::string& path, bool& first, const Pid& target, core::MultiPreconditions& checks) {
        if (filter == nullptr) return true;
        // Needs the resolved target, so it cannot move to the filter checks; a filter that names
        // the target among others refuses the whole call, not just that entry.
        if (Contains(filter->From(), target)) {
          return checks.True(false, "Cannot mark bond to self (which cannot exist) as viewed.")
              .
              operator bool();
        }
        GraphQuery(*filter)
            .Age(filter->Age())
            .From(filter->From())
            .BondTypes(filter->Types())
            .Append(path, first, appId_);
        return true;
      },
      &Reader::CreateBondsResultFromJson);
}

// Bonds name the other player in "from", unlike link deletion, which uses "to". The result is the
// first bond of the reply.
platform::Task<BondResult> GraphService::DeleteBond(const Pid& bondPid, const BondType& type,
                                                    const PidOpt& targetPid) {
  const auto filter =
      PlayersAndType<BondDeletionFilter>(&BondDeletionFilter::SetFrom, PidList{bondPid}, type);
  return FirstHit<BondResult>(DeleteBonds(&filter, targetPid));
}

platform::Task<BondsResult> GraphService::DeleteBonds(const PidList& bondsToDelete, const BondType& type,
                                                      const PidOpt& targetPid) {
  // With an empty list the call is refused by the check in DeleteBonds and no request goes out.
  const auto filter = PlayersAndType<BondDeletionFilter>(&BondDeletionFilter::SetFrom, bondsToDelete, type);
  return DeleteBonds(&filter, targetPid);
}

platform::Task<BondsResult> GraphService::DeleteBonds(const BondDeletionFilter* filter,
                                                      const PidOpt& targetPid) {
  return Filtered<BondsResult>(
      {"Entered DeleteBonds()", Auth::ByTarget, &bondsUrlTemplate_, net::WebMethod::Delete}, targetPid,
      [filter](core::MultiPreconditions& checks) {
        // The list is read only after the filter is known to be non-null and valid. A filter with
        // types but no players is refused.
        if (GraphMultiPreconditions::FilterValid(checks, filter))
          checks.True(NonEmpty(filter->From()), kUnsentNarrowing);
      },
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        if (filter != nullptr)
          GraphQuery(*filter).From(filter->From()).BondTypes(filter->Types()).Append(path, first, appId_);
        return true;
      },
      &Reader::CreateBondsResultFromJson);
}

// Same reader as the listing: the bonds in the reply come back as a BondsResult, and a reply
// without "hits" counts as an empty list.
platform::Task<BondsResult> GraphService::DeleteAllBonds(const PidOpt& targetPid) {
  return DeleteAll<BondsResult>("Entered DeleteAllBonds()", bondsUrlTemplate_, targetPid,
                                &Reader::CreateBondsResultFromJson);
}

// --- invitations ---

platform::Task<CombinedInvitesResult> GraphService::GetInvites(const PidOpt& targetPid) {
  return GetInvites(static_cast<const GetInvitesFilter*>(nullptr), targetPid);
}

platform::Task<CombinedInvitesResult> GraphService::GetInvites(const BondType& type, Direction direction,
                                                               const PidOpt& targetPid) {
  GetInvitesFilter filter;
  filter.SetTypes(std::vector<BondType>{type});
  // The direction limits what the service is asked for; the reader still sorts each hit by its
  // recipient.
  filter.SetDirection(direction);
  return GetInvites(&filter, targetPid);
}

// Authorization differs from GetLinks and GetBonds: naming a target always requires internal
// authorization here, and user authorization is enough only without one.
platform::Task<CombinedInvitesResult> GraphService::GetInvites(const GetInvitesFilter* filter,
                                                               const PidOpt& targetPid) {
  return Filtered<CombinedInvitesResult>(
      {"Entered GetInvites()", Auth::ByTarget, &invitesUrlTemplate_, net::WebMethod::Get}, targetPid,
      [filter](core::MultiPreconditions& checks) {
        GraphMultiPreconditions::FilterNullOrValid(checks, filter);
      },
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        if (filter != nullptr)
          GraphQuery(*filter)
              .Age(filter->Age())
              .Page(filter->Page())
              .Limit(filter->Limit())
              .Viewed(filter->ViewedStatus())
              .Direction(filter->Direction())
              .BondTypes(filter->Types())
              .Sort(filter->Sort())
              .Append(path, first, appId_);
        return true;
      },
      &Reader::CreateCombinedInvitesResultFromJson);
}

// Uses Singular with its own step because the hit is an entry with a state inside, which must be
// unwrapped. As with links, inviting the target itself leaves an empty body and is refused.
platform::Task<SendInviteResult> GraphService::SendInvite(const Pid& invitee, const BondType& type,
                                                          const PidOpt& targetPid) {
  return Singular<SendInviteResult>(SendInvites(TypedRequests{{appId_, invitee, type}}, targetPid),
                                    [](const SendInvitesResult& result) {
                                      const auto& first = result.Hits().front();
                                      // A successful entry passes on its state with label and
                                      // total; a failed one passes on only its error, so the
                                      // result then has no label and total 0.
                                      if (first.IsSuccessful())
                                        return SendInviteResult(result.Label(), result.Total(), first.Data());
                                      return SendInviteResult(first.ErrorInfo());
                                    });
}

platform::Task<SendInvitesResult> GraphService::SendInvites(const PidList& invitees, const BondType& type,
                                                            const PidOpt& targetPid) {
  TypedRequests requests;
  // The same type applies to each invitee, and the order of the list is kept in the request.
  for (const Pid& invitee : invitees) requests.emplace_back(appId_, invitee, type);
  return SendInvites(requests, targetPid);
}

platform::Task<SendInvitesResult> GraphService::SendInvites(const TypedRequests& requestObjects,
                                                            const PidOpt& targetPid) {
  return SendBulk<SendInvitesResult>("Entered SendInvites()",
                                     "Cannot invite self. Removing request object from list.", requestObjects,
                                     targetPid, invitesUrlTemplate_);
}

platform::Task<MarkInviteAsViewedResult> GraphService::MarkInviteAsViewed(const Pid& inviter,
                                                                          const BondType& type,
                                                                          const PidOpt& targetPid) {
  // The inviter goes into "from", since only invitations received by the target can be viewed by
  // it.
  const auto filter =
      PlayersAndType<MarkInvitesAsViewedFilter>(&MarkInvitesAsViewedFilter::SetFrom, PidList{inviter}, type);
  return FirstHit<MarkInviteAsViewedResult>(MarkInvitesAsViewed(&filter, targetPid));
}

platform::Task<MarkInvitesAsViewedResult> GraphService::MarkInvitesAsViewed(const PidOpt& targetPid) {
  return MarkInvitesAsViewed(static_cast<const MarkInvitesAsViewedFilter*>(nullptr), targetPid);
}

platform::Task<MarkInvitesAsViewedResult> GraphService::MarkInvitesAsViewed(
    const MarkInvitesAsViewedFilter* filter, const PidOpt& targetPid) {
  return Filtered<MarkInvitesAsViewedResult>(
      {"Entered MarkInvitesAsViewed()", Auth::ByTarget, &viewInvitesUrlTemplate_, net::WebMethod::Put},
      targetPid,
      [filter](core::MultiPreconditions& checks) {
        GraphMultiPreconditions::FilterNullOrValid(checks, filter);
      },
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        // With a null filter the request carries no parameters that narrow it by age, inviter or
        // type.
        if (filter != nullptr)
          GraphQuery(*filter)
              .Age(filter->Age())
              .From(filter->From())
              .BondTypes(filter->Types())
              .Append(path, first, appId_);
        return true;
      },
      HitsOf<MarkInvitesAsViewedResult>(&Utils::CreateIncomingInviteFromJson));
}

platform::Task<DiscardIncomingInviteResult> GraphService::DiscardIncomingInvite(const Pid& inviter,
                                                                                const BondType& type,
                                                                                const PidOpt& targetPid) {
  const auto filter = PlayersAndType<IncomingInviteDeletionFilter>(&IncomingInviteDeletionFilter::SetFrom,
                                                                   PidList{inviter}, type);
  // If the inviter has no matching invitation and the reply lists no hits, the result is a NoHits
  // error.
  return FirstHit<DiscardIncomingInviteResult>(DiscardIncomingInvites(&filter, targetPid));
}

platform::Task<DiscardIncomingInvitesResult> GraphService::DiscardIncomingInvites(const PidList& inviters,
                                                                                  const BondType& type,
                                                                                  const PidOpt& targetPid) {
  // An empty list still produces a filter, not a null one. It names nobody and has no age, so
  // DiscardInvites refuses it and does not discard every incoming invitation.
  const auto filter =
      PlayersAndType<IncomingInviteDeletionFilter>(&IncomingInviteDeletionFilter::SetFrom, inviters, type);
  return DiscardIncomingInvites(&filter, targetPid);
}

platform::Task<DiscardIncomingInvitesResult> GraphService::DiscardIncomingInvites(
    const IncomingInviteDeletionFilter* filter, const PidOpt& targetPid) {
  // A null filter is allowed and sends "to=me", which limits the discard to invitations addressed
  // to the target. The filter's From list and the query's From must be passed as a pair.
  return DiscardInvites<DiscardIncomingInvitesResult>(
      "Entered DiscardIncomingInvites()", filter, targetPid,
      "filter is valid - at least one filter parameter is specified.", &IncomingInviteDeletionFilter::From,
      &GraphQuery::From, "to", &Utils::CreateIncomingInviteFromJson);
}

platform::Task<DiscardOutgoingInviteResult> GraphService::DiscardOutgoingInvite(const Pid& invitee,
                                                                                const BondType& type,
                                                                                const PidOpt& targetPid) {
  // Mirror of the incoming case: the target is the sender, so the other player goes into "to".
  const auto filter = PlayersAndType<OutgoingInviteDeletionFilter>(&OutgoingInviteDeletionFilter::SetTo,
                                                                   PidList{invitee}, type);
  return FirstHit<DiscardOutgoingInviteResult>(DiscardOutgoingInvites(&filter, targetPid));
}

platform::Task<DiscardOutgoingInvitesResult> GraphService::DiscardOutgoingInvites(const PidList& invitees,
                                                                                  const BondType& type,
                                                                                  const PidOpt& targetPid) {
  // As with incoming invitations, an empty list is refused and not read as "all".
  const auto filter =
      PlayersAndType<OutgoingInviteDeletionFilter>(&OutgoingInviteDeletionFilter::SetTo, invitees, type);
  return DiscardOutgoingInvites(&filter, targetPid);
}

platform::Task<DiscardOutgoingInvitesResult> GraphService::DiscardOutgoingInvites(
    const OutgoingInviteDeletionFilter* filter, const PidOpt& targetPid) {
  // Here a null filter sends "from=me", so that only invitations sent by the target are discarded.
  return DiscardInvites<DiscardOutgoingInvitesResult>(
      "Entered DiscardOutgoingFriendInvites()", filter, targetPid,
      "Filter is null or non-null filter is valid.", &OutgoingInviteDeletionFilter::To, &GraphQuery::To,
      "from", &Utils::CreateOutgoingInviteFromJson);
}

// Covers both directions in one request, which is why the result is the combined one: the reader
// puts each discarded invitation into the incoming or the outgoing list by its recipient.
platform::Task<CombinedInvitesResult> GraphService::DiscardAllInvites(const PidOpt& targetPid) {
  return DeleteAll<CombinedInvitesResult>("Entered DiscardAllInvites()", invitesUrlTemplate_, targetPid,
                                          &Reader::CreateCombinedInvitesResultFromJson);
}

// --- blocks ---

platform::Task<BlockPlayerResult> GraphService::BlockPlayer(const Pid& player, const PidOpt& targetPid) {
  // Success carries only label and total, since a block reply reports an outcome per player and no
  // block data.
  return FirstOutcome<BlockPlayerResult>(BlockPlayers(BasicRequests{{appId_, player}}, targetPid));
}

platform::Task<BlockPlayersResult> GraphService::BlockPlayers(const PidList& players,
                                                              const PidOpt& targetPid) {
  BasicRequests requests;
  // Block requests have no type, so the only entry SendBulk can drop is one for the target itself.
  for (const Pid& player : players) requests.emplace_back(appId_, player);
  return BlockPlayers(requests, targetPid);
}

platform::Task<BlockPlayersResult> GraphService::BlockPlayers(const BasicRequests& requestObjects,
                                                              const PidOpt& targetPid) {
  return SendBulk<BlockPlayersResult>("Entered BlockPlayers()",
                                      "Cannot block self. Removing request object from list.", requestObjects,
                                      targetPid, blocksUrlTemplate_);
}

// Looks the player up by id instead of taking the first hit, as block results are keyed by player.
// A reply that succeeds but does not list the player becomes PlayerIdNotFound, with the reply's
// label and total kept.
platform::Task<BlockDatumResult> GraphService::UnblockPlayer(const Pid& player, const PidOpt& targetPid) {
  return VTaskExtensions::CallbackOrForwardErrors(
      UnblockPlayers(PidList{player}, targetPid), [player](const platform::Task<BlockDataResult>& done) {
        const BlockDataResult& result = done.Result();
        // Comes before the lookup: a failed result has an empty map, and the search would replace
        // its real error with PlayerIdNotFound.
        if (!result.IsSuccessful()) return BlockDatumResult(result.ErrorInfo());
        const auto found = result.Hits().find(player);
        if (found == result.Hits().end()) {
          return BlockDatumResult(result.Label(), result.Total(),
                                  std::make_shared<GraphErrorInfo>(GraphServiceError::PlayerIdNotFound));
        }
        return BlockDatumResult(result.Label(), result.Total(), found->second);
      });
}

platform::Task<BlockDataResult> GraphService::UnblockPlayers(const PidList& players,
                                                             const PidOpt& targetPid) {
  UnblockPlayersFilter filter;
  filter.SetTo(players);
  return UnblockPlayers(&filter, targetPid);
}

platform::Task<BlockDataResult> GraphService::UnblockPlayers(const UnblockPlayersFilter* filter,
                                                             const PidOpt& targetPid) {
  return Filtered<BlockDataResult>(
      {"Entered UnblockPlayers()", Auth::ByTarget, &blocksUrlTemplate_, net::WebMethod::Delete}, targetPid,
      [filter](core::MultiPreconditions& checks) {
        GraphMultiPreconditions::FilterNullOrValid(checks, filter);
      },
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        if (filter != nullptr)
          GraphQuery(*filter).Age(filter->Age()).To(filter->To()).Append(path, first, appId_);
        return true;
      },
      NoTarget(&Reader::CreateBlockDataResultFromJson));
}

// Uses the "/_all" path with the block reader, so the blocks in the reply come back keyed by
// player.
platform::Task<BlockDataResult> GraphService::UnblockAllPlayers(const PidOpt& targetPid) {
  return DeleteAll<BlockDataResult>(
      "Entered UnblockAllPlayers()", blocksUrlTemplate_, targetPid,
      [](const Json& response, const Pid&) { return Reader::CreateBlockDataResultFromJson(response); });
}

platform::Task<BlockDataResult> GraphService::GetBlockedPlayers(const PidOpt& targetPid) {
  // The typed null selects the filter overload and requests the list without parameters.
  return GetBlockedPlayers(static_cast<const GetBlockedPlayersFilter*>(nullptr), targetPid);
}

// The reader requires "hits" here, unlike the listings of links, bonds and invitations: a reply
// without the list gives an Unknown error and not an empty result.
platform::Task<BlockDataResult> GraphService::GetBlockedPlayers(const GetBlockedPlayersFilter* filter,
                                                                const PidOpt& targetPid) {
  return Filtered<BlockDataResult>(
      {"Entered GetBlockedPlayers()", Auth::ByTarget, &blocksUrlTemplate_, net::WebMethod::Get}, targetPid,
      [](core::MultiPreconditions&) {},
      [this, filter](std::string& path, bool& first, const Pid&, core::MultiPreconditions&) {
        if (filter != nullptr)
          GraphQuery(*filter)
              .Age(filter->Age())
              .Page(filter->Page())
              .Limit(filter->Limit())
              .To(filter->To())
              .Sort(filter->Sort())
              .Append(path, first, appId_);
        return true;
      },
      NoTarget(&Reader::CreateBlockDataResultFromJson));
}

}  // namespace kavrik::kit::graph
