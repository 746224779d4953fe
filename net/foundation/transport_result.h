// Results of the byte-stream transport, and the socket error that a failed socket call carries.
//
// A TransportResult is success or an error message with the exception that caused it;
// TransportReadResult adds the byte count of one read (0 on failure). SocketException carries
// the platform's socket error mapped into the Windows Sockets numbering the game socket layer
// reasons about (10013 access denied, 10047 address family not supported, 10051 network
// unreachable, ...) and its symbolic name.
//
// Plain values; any thread.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include <boost/system/error_code.hpp>

namespace kavrik::net::foundation {

struct TransportResult {
  bool Ok = true;
  std::string ErrorMessage;
  std::exception_ptr Exception;

  bool IsSuccessful() const { return Ok; }
  static TransportResult Success() { return {}; }
  static TransportResult Error(std::string message, std::exception_ptr exception = nullptr) {
    return {false, std::move(message), std::move(exception)};
  }
};

struct TransportReadResult : TransportResult {
  std::int32_t BytesRead = 0;

  static TransportReadResult FromBytes(std::int32_t bytesRead) {
    TransportReadResult result;
    result.BytesRead = bytesRead;
    return result;
  }
  static TransportReadResult FromError(std::string message, std::exception_ptr exception = nullptr) {
    TransportReadResult result;
    static_cast<TransportResult&>(result) = TransportResult::Error(std::move(message), std::move(exception));
    return result;
  }
};

enum class SocketError : std::int32_t {
  SocketError = -1,
  Success = 0,
  OperationAborted = 995,
  AccessDenied = 10013,
  AddressFamilyNotSupported = 10047,
  AddressNotAvailable = 10049,
  NetworkDown = 10050,
  NetworkUnreachable = 10051,
  ConnectionAborted = 10053,
  ConnectionReset = 10054,
  NotConnected = 10057,
  Shutdown = 10058,
  TimedOut = 10060,
  ConnectionRefused = 10061,
  HostUnreachable = 10065,
  HostNotFound = 11001,
};

const char* ToString(SocketError error);
// The platform error in the numbering above; SocketError::SocketError when it has no counterpart.
SocketError ToSocketError(const boost::system::error_code& error);

class SocketException : public std::runtime_error {
 public:
  explicit SocketException(const boost::system::error_code& error)
      : std::runtime_error(error.message()), socketErrorCode_(ToSocketError(error)) {}
  SocketError SocketErrorCode() const { return socketErrorCode_; }
  std::int32_t ErrorCode() const { return static_cast<std::int32_t>(socketErrorCode_); }

 private:
  SocketError socketErrorCode_;
};

}  // namespace kavrik::net::foundation
