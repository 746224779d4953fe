// The graph notifier: turns push notifications about the player's social graph into events.
//
// Whoever receives such a notification hands its JSON text, {"type": string, "data": object}, to
// HandleGraphNotification. Without user authorisation on the service client, or without text,
// nothing happens (not even a log). A known type whose event has no subscribers parses nothing;
// otherwise the record is read from "data" and the event raised, the notifier as sender. An
// unknown type is logged at Info; unreadable text or data is logged at Error and raises nothing.
// A listener that throws is logged and does not stop the others.
//
// Events are raised on the thread that calls HandleGraphNotification (the main thread).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/json/json_value.h"
#include "kit/common/identifiers.h"
#include "kit/common/service_client_base.h"
#include "kit/graph/graph_types.h"
#include "platform/common/event.h"

namespace kavrik::kit::graph {

// A block of the player by someone else.
class IncomingBlock final : public GraphServiceDataCommon {
 public:
  IncomingBlock(Pid from, core::DateTime createdTime) : GraphServiceDataCommon(createdTime), from_(from) {}
  const Pid& From() const { return from_; }

 private:
  Pid from_;
};

class PresenceInfo final : public GraphServiceDataCommon {
 public:
  PresenceInfo(Pid playerId, BondType type, PresenceStatus status, core::DateTime createdTime)
      : GraphServiceDataCommon(createdTime), playerId_(playerId), type_(std::move(type)), status_(status) {}
  const Pid& PlayerId() const { return playerId_; }
  const BondType& Type() const { return type_; }
  PresenceStatus Status() const { return status_; }

 private:
  Pid playerId_;
  BondType type_;
  PresenceStatus status_;
};

struct LinkCreatedEventArgs {
  const IncomingLink Link;
};
struct LinkRemovedEventArgs {
  const IncomingLink Link;
};
struct BondCreatedEventArgs {
  const graph::Bond Bond;
};
struct BondRemovedEventArgs {
  const graph::Bond Bond;
};
struct InviteReceivedEventArgs {
  const IncomingInvite Invite;
};
struct IncomingInviteCanceledEventArgs {
  const IncomingInvite Invite;
};
struct OutgoingInviteCanceledEventArgs {
  const OutgoingInvite Invite;
};
struct BlockedEventArgs {
  const IncomingBlock Block;
};
struct PresenceEventArgs {
  const graph::PresenceInfo PresenceInfo;
};

class GraphNotifierBase {
 public:
  GraphNotifierBase() = default;
  GraphNotifierBase(const GraphNotifierBase&) = delete;
  GraphNotifierBase& operator=(const GraphNotifierBase&) = delete;
  virtual ~GraphNotifierBase() = default;
  virtual void Dispose() {}
};

class GraphNotifierCommon : public GraphNotifierBase {
 public:
  template <typename A>
  using NotifierEvent = platform::Event<GraphNotifierCommon&, const A&>;

  // The client is required (check "serviceClient").
  explicit GraphNotifierCommon(std::shared_ptr<ServiceClientBase> serviceClient);

  void HandleGraphNotification(const std::optional<std::string>& commandJson);

  NotifierEvent<LinkCreatedEventArgs>& LinkCreated() { return linkCreated_; }
  NotifierEvent<LinkRemovedEventArgs>& LinkRemoved() { return linkRemoved_; }
  NotifierEvent<BondCreatedEventArgs>& BondCreated() { return bondCreated_; }
  NotifierEvent<BondRemovedEventArgs>& BondRemoved() { return bondRemoved_; }
  NotifierEvent<InviteReceivedEventArgs>& InviteReceived() { return inviteReceived_; }
  NotifierEvent<IncomingInviteCanceledEventArgs>& IncomingInviteCanceled() { return incomingInviteCanceled_; }
  NotifierEvent<OutgoingInviteCanceledEventArgs>& OutgoingInviteCanceled() { return outgoingInviteCanceled_; }
  NotifierEvent<BlockedEventArgs>& Blocked() { return blocked_; }
  NotifierEvent<PresenceEventArgs>& Presence() { return presence_; }

 private:
  using Json = core::JsonObject;

  void Dispatch(const std::string& type, const Json& data);
  template <typename A, typename Build>
  void RaiseIfWanted(NotifierEvent<A>& event, Build build);
  Pid SessionPlayer() const;

  std::shared_ptr<ServiceClientBase> serviceClient_;
  NotifierEvent<LinkCreatedEventArgs> linkCreated_;
  NotifierEvent<LinkRemovedEventArgs> linkRemoved_;
  NotifierEvent<BondCreatedEventArgs> bondCreated_;
  NotifierEvent<BondRemovedEventArgs> bondRemoved_;
  NotifierEvent<InviteReceivedEventArgs> inviteReceived_;
  NotifierEvent<IncomingInviteCanceledEventArgs> incomingInviteCanceled_;
  NotifierEvent<OutgoingInviteCanceledEventArgs> outgoingInviteCanceled_;
  NotifierEvent<BlockedEventArgs> blocked_;
  NotifierEvent<PresenceEventArgs> presence_;
};

// The notifier the game uses: notifications reach it only if something forwards them.
class GraphNotifierNoOp final : public GraphNotifierCommon {
 public:
  using GraphNotifierCommon::GraphNotifierCommon;
  void Dispose() override {}
};

}  // namespace kavrik::kit::graph
