#include "kit/graph/graph_internal_utils.h"

#include <utility>

#include "core/logging/log.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"

namespace kavrik::kit::graph {

namespace {

using Json = GraphInternalUtils::Json;
using Log = core::Log<GraphInternalUtilsLog>;

const core::JsonValue& Present(const Json& json, std::string_view key) {
  const core::JsonValue* value = json.Find(key);
  if (value == nullptr) {
    throw core::KeyNotFoundException("The given dictionary does not have an entry for " + std::string(key));
  }
  return *value;
}

template <typename T>
const T& Typed(const Json& json, std::string_view key, std::string_view kind) {
  const T* typed = Present(json, key).GetIf<T>();
  if (typed == nullptr) {
    throw core::InvalidCastException("The value for " + std::string(key) + " is not of type " +
                                     std::string(kind));
  }
  return *typed;
}

// Upper-cases the first character (the names compared against are ASCII).
std::string CapitalizeFirst(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

NotificationType GraphInternalUtils::StringToNotificationType(const std::optional<std::string>& type) {
  static constexpr std::pair<std::string_view, NotificationType> kTable[] = {
      {"link.created", NotificationType::LinkCreated},
      {"link.removed", NotificationType::LinkRemoved},
      {"bond.created", NotificationType::BondCreated},
      {"bond.removed", NotificationType::BondRemoved},
      {"invite.received", NotificationType::InviteReceived},
      {"invite.canceled", NotificationType::InviteCanceled},
      {"blocked", NotificationType::Blocked},
      {"presence", NotificationType::Presence}};
  if (!type) return NotificationType::Unknown;
  for (const auto& [text, value] : kTable) {
    if (*type == text) return value;
  }
  return NotificationType::Unknown;
}

const Json& GraphInternalUtils::RequiredObject(const Json& json, std::string_view key) {
  return Typed<Json>(json, key, "object");
}

std::string GraphInternalUtils::RequiredString(const Json& json, std::string_view key) {
  return Typed<std::string>(json, key, "string");
}

std::int64_t GraphInternalUtils::RequiredInt64(const Json& json, std::string_view key) {
  return Typed<std::int64_t>(json, key, "integer");
}

Pid GraphInternalUtils::RequiredPid(const Json& json, std::string_view key) {
  const core::JsonValue& value = Present(json, key);
  if (const auto* number = value.GetIf<std::int64_t>()) return Pid(*number);
  if (const auto* text = value.GetIf<std::string>()) {
    if (const auto parsed = core::StringUtil::TryParseInvariant<std::int64_t>(*text)) return Pid(*parsed);
    throw core::FormatException("Unable to read the player id '" + *text + "'.");
  }
  throw core::InvalidCastException("The value for " + std::string(key) + " is not a player id");
}

Pid GraphInternalUtils::RequiredNestedPid(const Json& json, std::string_view key) {
  return RequiredPid(RequiredObject(json, key), "playerId");
}

core::DateTime GraphInternalUtils::RequiredTime(const Json& json, std::string_view key) {
  return core::TimeUtil::TimestampToDateTime(RequiredInt64(json, key));
}

std::optional<core::DateTime> GraphInternalUtils::OptionalViewedTime(const Json& json) {
  const core::JsonValue* value = json.Find("viewed");
  if (value == nullptr || value->IsNull()) return std::nullopt;
  const std::int64_t seconds = Typed<std::int64_t>(json, "viewed", "integer");
  if (seconds < 1) return std::nullopt;
  return core::TimeUtil::TimestampToDateTime(seconds);
}

PresenceStatus GraphInternalUtils::ParsePresenceStatusFromJson(const Json& data) {
  const std::string status = RequiredString(data, "status");
  if (core::Utf16Length(status) < 2) {
    Log::Warn(
        "Encountered presence status with a seemingly invalid format: {0}. Returning addition with type "
        "Unknown.",
        status);
    return PresenceStatus::Unknown;
  }
  if (const auto value = kPresenceStatusNames.Parse(CapitalizeFirst(status))) return *value;
  Log::Warn("Encountered unrecognized presence status: {0}. Returning addition with type Unknown.", status);
  return PresenceStatus::Unknown;
}

OutgoingLink GraphInternalUtils::CreateOutgoingLinkFromJson(const Json& hit, std::optional<Pid> to) {
  LinkType type = LinkType::Parse(RequiredString(hit, "type"));
  const core::DateTime created = RequiredTime(hit, "created");
  return OutgoingLink(to ? *to : RequiredNestedPid(hit, "to"), std::move(type), created);
}

IncomingLink GraphInternalUtils::CreateIncomingLinkFromJson(const Json& hit, std::optional<Pid> from) {
  LinkType type = LinkType::Parse(RequiredString(hit, "type"));
  const core::DateTime created = RequiredTime(hit, "created");
  return IncomingLink(from ? *from : RequiredNestedPid(hit, "from"), std::move(type), created,
                      OptionalViewedTime(hit));
}

Bond GraphInternalUtils::CreateBondFromJson(const Json& hit, const Pid& askingPlayer) {
  BondType type = BondType::Parse(RequiredString(hit, "type"));
  const Pid to = RequiredNestedPid(hit, "to");
  const Pid from = RequiredNestedPid(hit, "from");
  return Bond(to == askingPlayer ? from : to, std::move(type), RequiredTime(hit, "created"),
              OptionalViewedTime(hit));
}

OutgoingInvite GraphInternalUtils::CreateOutgoingInviteFromJson(const Json& hit) {
  const Pid to = RequiredNestedPid(hit, "to");
  BondType type = BondType::Parse(RequiredString(hit, "type"));
  return OutgoingInvite(to, std::move(type), RequiredTime(hit, "created"));
}

IncomingInvite GraphInternalUtils::CreateIncomingInviteFromJson(const Json& hit) {
  const Pid from = RequiredNestedPid(hit, "from");
  BondType type = BondType::Parse(RequiredString(hit, "type"));
  return IncomingInvite(from, std::move(type), RequiredTime(hit, "created"), OptionalViewedTime(hit));
}

Block GraphInternalUtils::CreateBlockFromJson(const Json& hit) {
  const Pid player = RequiredPid(hit, "playerId");
  const core::DateTime created = RequiredTime(hit, "created");
  return Block(RequiredString(hit, "appId"), player, created);
}

NameAddition GraphInternalUtils::CreateNameAdditionFromJson(const Json& addition) {
  const std::string appId = RequiredString(addition, "appId");
  const Pid player = RequiredPid(addition, "playerId");
  const Json& data = RequiredObject(RequiredObject(addition, "data"), "data");
  std::string nameSpace = RequiredString(data, "namespace");
  std::string name = RequiredString(data, "name");
  NameAddition::Attributes attributes;
  if (const core::JsonValue* found = data.Find("attributes")) {
    if (const auto* object = found->GetIf<Json>()) {
      for (const auto& [key, value] : *object) {
        if (const auto* text = value.GetIf<std::string>()) attributes.emplace(key, *text);
      }
    }
  }
  return NameAddition(appId, player, nameSpace, name, attributes);
}

namespace {

template <typename Map, typename Value>
void AddUnique(Map& map, const Pid& player, Value value) {
  if (!map.emplace(player, std::move(value)).second) {
    throw core::ArgumentException("An item with the same key has already been added. Key: " +
                                  player.ToString());
  }
}

}  // namespace

Additions GraphInternalUtils::CreateAdditionsDictionaries(const Json& data) {
  Additions additions;
  const core::JsonValue* list = data.Find("additions");
  if (list == nullptr || list->IsNull()) return additions;
  const auto* elements = list->GetIf<core::JsonValue::List>();
  if (elements == nullptr) throw core::InvalidCastException("The value for additions is not of type list");
  additions.names.emplace();
  additions.presences.emplace();
  for (const core::JsonValue& element : *elements) {
    const auto* addition = element.GetIf<Json>();
    if (addition == nullptr) throw core::InvalidCastException("An addition is not an object");
    const std::string type = RequiredString(*addition, "type");
    RequiredObject(*addition, "data");
    const std::string appId = RequiredString(*addition, "appId");
    const Pid player = RequiredPid(*addition, "playerId");
    if (type == "name") {
      AddUnique(*additions.names, player, CreateNameAdditionFromJson(*addition));
    } else if (type == "presence") {
      const PresenceStatus status = ParsePresenceStatusFromJson(RequiredObject(*addition, "data"));
      AddUnique(*additions.presences, player, PresenceAddition(appId, player, status));
    } else {
      Log::Warn("Encountered unrecognized addition type: {0}. Ignoring this entry.", type);
    }
  }
  return additions;
}

InviteState GraphInternalUtils::ParseInviteState(const std::string& phase) {
  const std::string name = core::Utf16Length(phase) > 1 ? CapitalizeFirst(phase) : phase;
  return kInviteStateNames.Parse(name).value_or(InviteState::Unknown);
}

Json GraphInternalUtils::BasicPlayerRequestObjectToDictionary(const BasicPlayerRequestObject& request) {
  Json json;
  json.Set("appId", request.AppId() ? core::JsonValue(*request.AppId()) : core::JsonValue());
  json.Set("playerId", request.PlayerId().ToString());
  return json;
}

Json GraphInternalUtils::TypedPlayerRequestObjectToDictionary(const TypedPlayerRequestObject& request) {
  Json json = BasicPlayerRequestObjectToDictionary(request);
  json.Set("type", request.Type() ? core::JsonValue(*request.Type()) : core::JsonValue());
  return json;
}

}  // namespace kavrik::kit::graph
