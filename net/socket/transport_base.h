// TransportBase: the connection state of the one socket to a game server, moved under a
// re-entrant lock, and the two events through which its owner hears of it.
//
// StateChanged (the state entered) and MessageReceived (the bytes of one read) are always raised
// through the main-thread dispatcher: a change made on the main thread reaches the owner at once,
// inside the call that made it and with StateLock held (the lock is re-entrant, so the handler
// may read State or connect again); one made on a worker arrives in the next frame. Changes are
// posted under StateLock, so the owner sees them in the order they were made, and bytes after
// the Connected change that preceded them. Posted jobs hold the transport weakly: a job for a
// destroyed transport is dropped.
//
// Connect, Send and Disconnect are called on the main thread; Disconnect, CleanUp and
// TransitionState also from the completion handlers on worker threads. Held by std::shared_ptr.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/text/date_time.h"
#include "core/threading/thread_dispatcher_base.h"
#include "core/util/event.h"
#include "net/socket/server_uri.h"
#include "net/socket/transport_settings.h"

namespace kavrik::net::socket {

using Bytes = std::vector<std::uint8_t>;
using SharedConstBytes = std::shared_ptr<const Bytes>;

struct StateChangedEventArgs {
  ConnectionState State;
};

struct MessageEventArgs {
  std::vector<std::uint8_t> Bytes;
};

class TransportBase : public std::enable_shared_from_this<TransportBase> {
 public:
  static constexpr const char* ObjectIsDisposedPreconditionDetailsText =
      "TransportBase object is disposed. {0}:\"{1}\"";
  static constexpr const char* ObjectNullPreconditionDetailsText = "Object:\"{0}\" in method:\"{1}\"";

  explicit TransportBase(std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher);
  TransportBase(const TransportBase&) = delete;
  TransportBase& operator=(const TransportBase&) = delete;
  virtual ~TransportBase() = default;

  core::Event<const StateChangedEventArgs&>& StateChanged() { return stateChanged_; }
  core::Event<const MessageEventArgs&>& MessageReceived() { return messageReceived_; }

  ConnectionState State() const;
  bool IsDisposed() const { return isDisposed_.load(); }
  const std::optional<ServerUri>& ConnectionUri() const { return connectionUri_; }

  // Moves from expectedState to newState; false (with the warning) when the state is another one,
  // false without a log when newState is the current state.
  bool TransitionState(ConnectionState expectedState, ConnectionState newState);

  void Dispose() { Dispose(true); }
  virtual bool Connect(const std::optional<ServerUri>& uri) = 0;
  virtual void Disconnect() = 0;
  virtual void Send(const SharedConstBytes& bytes) = 0;

 protected:
  virtual void Dispose(bool isDisposing);
  virtual void CleanUp() = 0;

  void InvokeStateChanged(ConnectionState state);
  void InvokeMessageReceived(Bytes bytes);
  // Writes the state directly, under StateLock, posting the change when it is one.
  void SetStateAndNotify(ConnectionState state);
  bool MarkDisposed() { return !isDisposed_.exchange(true); }

  mutable std::recursive_mutex StateLock;
  std::shared_ptr<core::threading::ThreadDispatcherBase> ThreadDispatcher;
  core::DateTime ConnectionStart{};
  std::optional<ServerUri> connectionUri_;

 private:
  core::Event<const StateChangedEventArgs&> stateChanged_;
  core::Event<const MessageEventArgs&> messageReceived_;
  ConnectionState connectionState_ = ConnectionState::Disconnected;
  std::atomic<bool> isDisposed_{false};
};

}  // namespace kavrik::net::socket
