#include "kit/graph/graph_notifier.h"

#include <exception>
#include <utility>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/util/exception.h"
#include "kit/common/services_preconditions.h"
#include "kit/graph/graph_internal_utils.h"

namespace kavrik::kit::graph {

namespace {

using Log = core::Log<GraphNotifierCommon>;
using Utils = GraphInternalUtils;

}  // namespace

GraphNotifierCommon::GraphNotifierCommon(std::shared_ptr<ServiceClientBase> serviceClient)
    : serviceClient_(std::move(serviceClient)) {
  core::Preconditions::NotNull(serviceClient_, "serviceClient");
}

Pid GraphNotifierCommon::SessionPlayer() const {
  const auto session = serviceClient_->Session();
  return session ? session->PlayerId() : Pid();
}

void GraphNotifierCommon::HandleGraphNotification(const std::optional<std::string>& commandJson) {
  // Silent on purpose: without a signed-in player there is nobody to notify.
  if (!serviceClient_ || !serviceClient_->HasUserAuth() || !commandJson) return;
  try {
    const core::JsonValue parsed = core::Json::Deserialize(*commandJson);
    const auto* command = parsed.GetIf<Json>();
    if (command == nullptr) throw core::FormatException("The notification is not a JSON object.");
    const Json& data = Utils::RequiredObject(*command, "data");
    Dispatch(Utils::RequiredString(*command, "type"), data);
  } catch (const std::exception&) {
    Log::Error(std::current_exception(), "Encountered an error while parsing notification json.");
  }
}

template <typename A, typename Build>
void GraphNotifierCommon::RaiseIfWanted(NotifierEvent<A>& event, Build build) {
  if (!event.HasHandlers()) return;
  const A args{build()};
  event.SafeRaise(
      [](const std::exception_ptr& error) { Log::Error(error, "A graph notification listener threw."); },
      *this, args);
}

void GraphNotifierCommon::Dispatch(const std::string& type, const Json& data) {
  switch (Utils::StringToNotificationType(type)) {
    case NotificationType::LinkCreated:
      return RaiseIfWanted(linkCreated_, [&] { return Utils::CreateIncomingLinkFromJson(data); });
    case NotificationType::LinkRemoved:
      return RaiseIfWanted(linkRemoved_, [&] { return Utils::CreateIncomingLinkFromJson(data); });
    case NotificationType::BondCreated:
      return RaiseIfWanted(bondCreated_, [&] { return Utils::CreateBondFromJson(data, SessionPlayer()); });
    case NotificationType::BondRemoved:
      return RaiseIfWanted(bondRemoved_, [&] { return Utils::CreateBondFromJson(data, SessionPlayer()); });
    case NotificationType::InviteReceived:
      return RaiseIfWanted(inviteReceived_, [&] { return Utils::CreateIncomingInviteFromJson(data); });
    case NotificationType::InviteCanceled:
      if (!incomingInviteCanceled_.HasHandlers() && !outgoingInviteCanceled_.HasHandlers()) return;
      if (Utils::RequiredNestedPid(data, "from") != SessionPlayer()) {
        return RaiseIfWanted(incomingInviteCanceled_,
                             [&] { return Utils::CreateIncomingInviteFromJson(data); });
      }
      return RaiseIfWanted(outgoingInviteCanceled_,
                           [&] { return Utils::CreateOutgoingInviteFromJson(data); });
    case NotificationType::Blocked:
      return RaiseIfWanted(blocked_, [&] {
        return IncomingBlock(Utils::RequiredNestedPid(data, "from"), Utils::RequiredTime(data, "created"));
      });
    case NotificationType::Presence:
      return RaiseIfWanted(presence_, [&] {
        return PresenceInfo(Utils::RequiredNestedPid(data, "from"),
                            BondType::Parse(Utils::RequiredString(data, "type")),
                            Utils::ParsePresenceStatusFromJson(data), Utils::RequiredTime(data, "created"));
      });
    case NotificationType::Unknown: Log::Info("Encountered unknown notification type: {0}", type); return;
  }
}

}  // namespace kavrik::kit::graph
