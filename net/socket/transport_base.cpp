/*
 * Holds the connection state under one lock and turns state changes and received bytes into
 * dispatcher jobs. TransitionState moves only from a state the caller names, while
 * SetStateAndNotify writes what it is given; both post the notice before they release the lock.
 * Without a dispatcher the state still changes, but no notice goes out.
 */
#include "net/socket/transport_base.h"

#include "core/logging/log.h"
#include "core/result/preconditions.h"

namespace kavrik::net::socket {

TransportBase::TransportBase(std::shared_ptr<core::threading::ThreadDispatcherBase> threadDispatcher) {
  if (core::Preconditions::NotNull(threadDispatcher, ObjectNullPreconditionDetailsText, "threadDispatcher",
                                   "TransportCommon")) {
    ThreadDispatcher = std::move(threadDispatcher);
  }
}

ConnectionState TransportBase::State() const {
  // Once disposed, the answer is Disconnected whatever the field holds, so SetStateAndNotify,
  // which also runs during disposal, compares connectionState_ itself.
  if (!core::Preconditions::False(IsDisposed(), ObjectIsDisposedPreconditionDetailsText, "Property",
                                  "State")) {
    return ConnectionState::Disconnected;
  }
  std::lock_guard lock(StateLock);
  return connectionState_;
}

bool TransportBase::TransitionState(ConnectionState expectedState, ConnectionState newState) {
  core::Log<TransportBase>::Warn("Transition State from {0} to {1}", ToString(expectedState),
                                 ToString(newState));
  std::lock_guard lock(StateLock);
  if (connectionState_ != expectedState) {
    core::Log<TransportBase>::Warn(
        "Attempted to transition from {0} to {1} with invalid existing state of {2}", ToString(expectedState),
        ToString(newState), ToString(connectionState_));
    return false;
  }
  if (newState == connectionState_) return false;
  connectionState_ = newState;
  InvokeStateChanged(newState);
  return true;
}

void TransportBase::SetStateAndNotify(ConnectionState state) {
  std::lock_guard lock(StateLock);
  // Writing the same state again posts nothing, so two clean-ups in a row give one Disconnected
  // notice.
  if (connectionState_ == state) return;
  connectionState_ = state;
  InvokeStateChanged(state);
}

void TransportBase::InvokeStateChanged(ConnectionState state) {
  if (!ThreadDispatcher) return;
  // The state is captured by value: if a worker enters Connected and then Disconnected within one
  // frame, both notices arrive in turn, though State already returns Disconnected during the
  // first.
  ThreadDispatcher->Invoke([weak = weak_from_this(), state] {
    const auto self = weak.lock();
    if (self && self->stateChanged_.HasHandlers()) self->stateChanged_.Raise(StateChangedEventArgs{state});
  });
}

void TransportBase::InvokeMessageReceived(Bytes bytes) {
  if (!ThreadDispatcher) return;
  ThreadDispatcher->Invoke([weak = weak_from_this(), args = MessageEventArgs{std::move(bytes)}] {
    const auto self = weak.lock();
    if (self && self->messageReceived_.HasHandlers()) self->messageReceived_.Raise(args);
  });
}

void TransportBase::Dispose(bool isDisposing) {
  if (isDisposing && MarkDisposed()) CleanUp();
}

}  // namespace kavrik::net::socket
