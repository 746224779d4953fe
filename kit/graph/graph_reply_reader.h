// GraphReplyReader: reads the JSON reply of a graph request into its result, and the service's
// error objects into a GraphServiceError.
//
// Every reader needs "data" (object) with "label" (string) and "total" (integer), then reads its
// "hits" (optional where the listing may be empty, else required) and, except the per-player
// status readers, the additions. A missing required key, a value of the wrong kind, an unreadable
// player id or type, or a player listed twice throws; the service turns that into the call's
// failure. Stateless; any thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_value.h"
#include "kit/graph/graph_internal_utils.h"
#include "kit/graph/graph_results.h"

namespace kavrik::kit::graph {

// The log tag of the graph service (its reply readers log under it too).
class GraphService;

class GraphReplyReader {
 public:
  using Json = core::JsonObject;
  using List = core::JsonValue::List;

  struct Header {
    const Json& data;
    std::string label;
    std::int32_t total;
  };
  static Header ReadHeader(const Json& response);
  // "hits" of data: the list, an empty list when optional and absent.
  static const List& Hits(const Json& data, bool required);
  static const Json& HitObject(const core::JsonValue& hit);

  // "error": {"code", "message"} all required; the code made negative; a code that is no
  // GraphServiceError value becomes Unknown with "[Unknown Error Code: {0}] {1}" and a warning.
  static GraphErrorPtr GetErrorInfo(const Json& json);

  static CombinedLinksResult CreateCombinedLinksResultFromJson(const Json& response, const Pid& askedPlayer);
  static BondsResult CreateBondsResultFromJson(const Json& response, const Pid& askedPlayer);
  static CombinedInvitesResult CreateCombinedInvitesResultFromJson(const Json& response,
                                                                   const Pid& askedPlayer);
  static DeleteLinksResult CreateDeleteLinksResultFromJson(const Json& response);
  static BlockDataResult CreateBlockDataResultFromJson(const Json& response);
  static SendInvitesResult CreateSendInvitesResultFromJson(const Json& response);

  // Per-player status: "status" 0 is a success, anything else the hit's error.
  template <typename R>
  static R CreateBasicMultiResultFromJson(const Json& response) {
    const Header header = ReadHeader(response);
    std::vector<BasicSubresult> hits;
    for (const core::JsonValue& element : Hits(header.data, true)) {
      const Json& hit = HitObject(element);
      hits.push_back(GraphInternalUtils::RequiredInt64(hit, "status") == 0
                         ? BasicSubresult::Success()
                         : BasicSubresult(GetErrorInfo(hit)));
    }
    return R(header.label, header.total, std::move(hits));
  }

  // Required hits, each read by `parse`, with the additions.
  template <typename R, typename F>
  static R CreateHitsResultFromJson(const Json& response, F parse) {
    const Header header = ReadHeader(response);
    typename R::HitList hits;
    for (const core::JsonValue& element : Hits(header.data, true)) hits.push_back(parse(HitObject(element)));
    return R(header.label, header.total, std::move(hits),
             GraphInternalUtils::CreateAdditionsDictionaries(header.data));
  }
};

}  // namespace kavrik::kit::graph
