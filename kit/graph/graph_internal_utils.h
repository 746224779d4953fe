// GraphInternalUtils: the readers of the graph records from the JSON trees of the service's
// replies and notifications, the request-object writers and the notification type table.
//
// "Required" keys throw when absent or of the wrong kind (KeyNotFoundException,
// InvalidCastException, FormatException for an unreadable player id, the type parsers' own
// errors); the caller turns that into the failure of the whole reply. Times are integer Unix
// seconds; player ids decimal text or a JSON number. Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_value.h"
#include "core/util/enum_names.h"
#include "kit/common/identifiers.h"
#include "kit/graph/graph_results.h"
#include "kit/graph/graph_types.h"

namespace kavrik::kit::graph {

enum class NotificationType : std::int32_t {
  Unknown = 0,
  LinkCreated = 1,
  LinkRemoved = 2,
  BondCreated = 3,
  BondRemoved = 4,
  InviteReceived = 5,
  InviteCanceled = 6,
  Blocked = 7,
  Presence = 8,
};

// The log tag of GraphInternalUtils.
class GraphInternalUtilsLog {};

class GraphInternalUtils {
 public:
  using Json = core::JsonObject;

  // Exact, case-sensitive; anything else (absent included) is Unknown.
  static NotificationType StringToNotificationType(const std::optional<std::string>& type);

  static const Json& RequiredObject(const Json& json, std::string_view key);
  static std::string RequiredString(const Json& json, std::string_view key);
  static std::int64_t RequiredInt64(const Json& json, std::string_view key);
  static Pid RequiredPid(const Json& json, std::string_view key);
  // json[key]["playerId"].
  static Pid RequiredNestedPid(const Json& json, std::string_view key);
  static core::DateTime RequiredTime(const Json& json, std::string_view key);
  // "viewed" at least 1 is the viewed instant; absent, 0 or negative is none.
  static std::optional<core::DateTime> OptionalViewedTime(const Json& json);

  static PresenceStatus ParsePresenceStatusFromJson(const Json& data);
  // The other player is read from "to" / "from" unless the caller already knows it.
  static OutgoingLink CreateOutgoingLinkFromJson(const Json& hit, std::optional<Pid> to = std::nullopt);
  static IncomingLink CreateIncomingLinkFromJson(const Json& hit, std::optional<Pid> from = std::nullopt);
  // With is "from" when "to" is the asking player, else "to".
  static Bond CreateBondFromJson(const Json& hit, const Pid& askingPlayer);
  static OutgoingInvite CreateOutgoingInviteFromJson(const Json& hit);
  static IncomingInvite CreateIncomingInviteFromJson(const Json& hit);
  static Block CreateBlockFromJson(const Json& hit);
  static NameAddition CreateNameAdditionFromJson(const Json& addition);
  // Both maps absent without "additions"; a second addition of a kind for one player throws.
  static Additions CreateAdditionsDictionaries(const Json& data);
  // The first character upper-cased when the text is longer than one; unknown names are Unknown.
  static InviteState ParseInviteState(const std::string& phase);

  static Json BasicPlayerRequestObjectToDictionary(const BasicPlayerRequestObject& request);
  static Json TypedPlayerRequestObjectToDictionary(const TypedPlayerRequestObject& request);
};

}  // namespace kavrik::kit::graph
