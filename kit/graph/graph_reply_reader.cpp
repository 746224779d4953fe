/*
 * Turns the JSON of a graph reply into typed results, and the service's error objects into
 * GraphErrorInfo. The readers share one path: ReadHeader takes the common fields, Hits yields the
 * list, HitObject checks an entry, and a GraphInternalUtils helper or GetErrorInfo converts it.
 * The header and the hits are references into the response, which must therefore stay alive until
 * the result is built. A malformed entry throws out of the whole read, so the caller gets no
 * partial result.
 */
#include "kit/graph/graph_reply_reader.h"

#include <limits>
#include <map>

#include "core/logging/log.h"
#include "core/text/format.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"

namespace kavrik::kit::graph {

namespace {

using Utils = GraphInternalUtils;
using Log = core::Log<GraphService>;

// One shared empty list, so that Hits can return a reference even when the reply holds nothing to
// refer to.
const GraphReplyReader::List kNoHits;

}  // namespace

GraphReplyReader::Header GraphReplyReader::ReadHeader(const Json& response) {
  const Json& data = Utils::RequiredObject(response, "data");
  std::string label = Utils::RequiredString(data, "label");
  const std::int64_t total = Utils::RequiredInt64(data, "total");
  return Header{data, std::move(label), static_cast<std::int32_t>(total)};
}

const GraphReplyReader::List& GraphReplyReader::Hits(const Json& data, bool required) {
  const core::JsonValue* hits = data.Find("hits");
  // Absence is forgiven just for optional lists; a "hits" that is present but of another type
  // still throws below.
  if (hits == nullptr && !required) return kNoHits;
  if (hits == nullptr)
    throw core::KeyNotFoundException("The given dictionary does not have an entry for hits");
  const auto* list = hits->GetIf<List>();
  if (list == nullptr) throw core::InvalidCastException("The value for hits is not of type list");
  return *list;
}

const GraphReplyReader::Json& GraphReplyReader::HitObject(const core::JsonValue& hit) {
  const auto* object = hit.GetIf<Json>();
  if (object == nullptr) throw core::InvalidCastException("A hit is not an object");
  return *object;
}

// Serves both a whole reply that failed and a single hit with a non-zero status, as both carry the
// same "error" object.
GraphErrorPtr GraphReplyReader::GetErrorInfo(const Json& json) {
  const Json& error = Utils::RequiredObject(json, "error");
  const std::int64_t code = Utils::RequiredInt64(error, "code");
  std::string message = Utils::RequiredString(error, "message");
  // Codes are matched in their negative form, so 3 and -3 both mean PlayerIdNotFound. Turning
  // positives negative, and not the reverse, cannot overflow, even for the smallest 64-bit value.
  const std::int64_t negated = code < 0 ? code : -code;
  // The range test must come before the cast: -4294967297 narrowed to 32 bits would become -1 and
  // pass for Unknown. No upper test is needed, as negated is at most 0; 0 itself has no name and
  // counts as unknown.
  const bool known = negated >= std::numeric_limits<std::int32_t>::min() &&
                     !kGraphServiceErrorNames.Name(static_cast<GraphServiceError>(negated)).empty();
  if (!known) {
    Log::Warn("Received error with unknown code: {0}. Defaulting to GraphServiceError.Unknown.", negated);
    return std::make_shared<GraphErrorInfo>(GraphServiceError::Unknown,
                                            core::Format("[Unknown Error Code: {0}] {1}", negated, message));
  }
  return std::make_shared<GraphErrorInfo>(static_cast<GraphServiceError>(negated), std::move(message));
}

CombinedLinksResult GraphReplyReader::CreateCombinedLinksResultFromJson(const Json& response,
                                                                        const Pid& askedPlayer) {
  const Header header = ReadHeader(response);
  std::vector<IncomingLink> incoming;
  std::vector<OutgoingLink> outgoing;
  for (const core::JsonValue& element : Hits(header.data, false)) {
    const Json& hit = HitObject(element);
    // Both ids are read before the direction is decided, so a hit that lacks either one fails the
    // read.
    const Pid to = Utils::RequiredNestedPid(hit, "to");
    const Pid from = Utils::RequiredNestedPid(hit, "from");
    // The recipient alone decides the direction. With askedPlayer A, a link from B to A goes to
    // incoming with B as the other player, and a link from A to B goes to outgoing, again with B.
    if (to == askedPlayer) {
      incoming.push_back(Utils::CreateIncomingLinkFromJson(hit, from));
    } else {
      outgoing.push_back(Utils::CreateOutgoingLinkFromJson(hit, to));
    }
  }
  return CombinedLinksResult(header.label, header.total, std::move(incoming), std::move(outgoing),
                             Utils::CreateAdditionsDictionaries(header.data));
}

BondsResult GraphReplyReader::CreateBondsResultFromJson(const Json& response, const Pid& askedPlayer) {
  const Header header = ReadHeader(response);
  std::vector<Bond> bonds;
  for (const core::JsonValue& element : Hits(header.data, false)) {
    bonds.push_back(Utils::CreateBondFromJson(HitObject(element), askedPlayer));
  }
  return BondsResult(header.label, header.total, std::move(bonds),
                     Utils::CreateAdditionsDictionaries(header.data));
}

CombinedInvitesResult GraphReplyReader::CreateCombinedInvitesResultFromJson(const Json& response,
                                                                            const Pid& askedPlayer) {
  const Header header = ReadHeader(response);
  std::vector<IncomingInvite> incoming;
  std::vector<OutgoingInvite> outgoing;
  for (const core::JsonValue& element : Hits(header.data, false)) {
    const Json& hit = HitObject(element);
    const Pid to = Utils::RequiredNestedPid(hit, "to");
    BondType type = BondType::Parse(Utils::RequiredString(hit, "type"));
    const core::DateTime created = Utils::RequiredTime(hit, "created");
    // "from" and "viewed" are read for incoming invitations only, so an outgoing hit may lack
    // them.
    if (to == askedPlayer) {
      // This listing always carries "viewed": -1 is "not viewed", any other value the instant.
      const Pid from = Utils::RequiredNestedPid(hit, "from");
      const std::int64_t viewed = Utils::RequiredInt64(hit, "viewed");
      std::optional<core::DateTime> viewedTime;
      if (viewed != -1) viewedTime = core::TimeUtil::TimestampToDateTime(viewed);
      incoming.emplace_back(from, std::move(type), created, viewedTime);
    } else {
      outgoing.emplace_back(to, std::move(type), created);
    }
  }
  return CombinedInvitesResult(header.label, header.total, std::move(incoming), std::move(outgoing),
                               Utils::CreateAdditionsDictionaries(header.data));
}

DeleteLinksResult GraphReplyReader::CreateDeleteLinksResultFromJson(const Json& response) {
  // Hits are required here: a reply without the list throws instead of passing for a deletion that
  // matched nothing.
  return CreateHitsResultFromJson<DeleteLinksResult>(
      response, [](const Json& hit) { return Utils::CreateOutgoingLinkFromJson(hit); });
}

BlockDataResult GraphReplyReader::CreateBlockDataResultFromJson(const Json& response) {
  const Header header = ReadHeader(response);
  std::map<Pid, Block> blocks;
  for (const core::JsonValue& element : Hits(header.data, true)) {
    Block block = Utils::CreateBlockFromJson(HitObject(element));
    // Copied before block is moved into the map below; the id serves both as the key and in the
    // error text.
    const Pid player = block.PlayerId();
    // emplace keeps the first entry and reports false for a second block of the same player, and
    // the read then fails instead of silently dropping one.
    if (!blocks.emplace(player, std::move(block)).second) {
      throw core::ArgumentException("An item with the same key has already been added. Key: " +
                                    player.ToString());
    }
  }
  return BlockDataResult(header.label, header.total, std::move(blocks),
                         Utils::CreateAdditionsDictionaries(header.data));
}

SendInvitesResult GraphReplyReader::CreateSendInvitesResultFromJson(const Json& response) {
  const Header header = ReadHeader(response);
  std::vector<GraphServiceSubresult<InviteState>> hits;
  for (const core::JsonValue& element : Hits(header.data, true)) {
    const Json& hit = HitObject(element);
    // The status belongs to this hit alone: one refused invitation becomes a failed entry while
    // the others keep their state.
    if (Utils::RequiredInt64(hit, "status") != 0) {
      hits.emplace_back(GetErrorInfo(hit));
    } else {
      hits.emplace_back(
          Utils::ParseInviteState(Utils::RequiredString(Utils::RequiredObject(hit, "data"), "phase")));
    }
  }
  return SendInvitesResult(header.label, header.total, std::move(hits));
}

}  // namespace kavrik::kit::graph
