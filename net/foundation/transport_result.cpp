#include "net/foundation/transport_result.h"

#include <cerrno>

#include <boost/asio/error.hpp>

namespace kavrik::net::foundation {

const char* ToString(SocketError error) {
  switch (error) {
    case SocketError::Success: return "Success";
    case SocketError::OperationAborted: return "OperationAborted";
    case SocketError::AccessDenied: return "AccessDenied";
    case SocketError::AddressFamilyNotSupported: return "AddressFamilyNotSupported";
    case SocketError::AddressNotAvailable: return "AddressNotAvailable";
    case SocketError::NetworkDown: return "NetworkDown";
    case SocketError::NetworkUnreachable: return "NetworkUnreachable";
    case SocketError::ConnectionAborted: return "ConnectionAborted";
    case SocketError::ConnectionReset: return "ConnectionReset";
    case SocketError::NotConnected: return "NotConnected";
    case SocketError::Shutdown: return "Shutdown";
    case SocketError::TimedOut: return "TimedOut";
    case SocketError::ConnectionRefused: return "ConnectionRefused";
    case SocketError::HostUnreachable: return "HostUnreachable";
    case SocketError::HostNotFound: return "HostNotFound";
    case SocketError::SocketError: break;
  }
  return "SocketError";
}

SocketError ToSocketError(const boost::system::error_code& error) {
  namespace e = boost::asio::error;
  if (!error) return SocketError::Success;
  if (error == e::host_not_found || error == e::host_not_found_try_again) return SocketError::HostNotFound;
  if (error == e::operation_aborted) return SocketError::OperationAborted;
  if (error.category() != boost::system::system_category() &&
      error.category() != boost::system::generic_category()) {
    return SocketError::SocketError;
  }
  switch (error.value()) {
    case EACCES:
    case EPERM: return SocketError::AccessDenied;
    case EAFNOSUPPORT:
    case EINVAL: return SocketError::AddressFamilyNotSupported;
    case EADDRNOTAVAIL: return SocketError::AddressNotAvailable;
    case ENETDOWN: return SocketError::NetworkDown;
    case ENETUNREACH: return SocketError::NetworkUnreachable;
    case ECONNABORTED: return SocketError::ConnectionAborted;
    case ECONNRESET:
    case EPIPE: return SocketError::ConnectionReset;
    case ENOTCONN: return SocketError::NotConnected;
    case ESHUTDOWN: return SocketError::Shutdown;
    case ETIMEDOUT: return SocketError::TimedOut;
    case ECONNREFUSED: return SocketError::ConnectionRefused;
    case EHOSTUNREACH: return SocketError::HostUnreachable;
    default: return SocketError::SocketError;
  }
}

}  // namespace kavrik::net::foundation
