// The kit's exceptions: ServiceException (a service reported an error category and message) and
// ConnectException (the transport could not reach the server). Plain values; any thread.
#pragma once

#include <map>
#include <string>

#include "core/util/exception.h"
#include "net/foundation/web_types.h"

namespace kavrik::kit {

class ServiceException : public core::Exception {
 public:
  using HeaderMap = std::map<std::string, std::string>;

  // Message: "Service error: " + category + " - " + message.
  ServiceException(std::string errorCategory, std::string serviceMessage, HeaderMap responseHeaders = {});

  const std::string& ErrorCategory() const { return errorCategory_; }
  const std::string& ServiceMessage() const { return serviceMessage_; }
  const HeaderMap& ResponseHeaders() const { return responseHeaders_; }

 private:
  std::string errorCategory_;
  std::string serviceMessage_;
  HeaderMap responseHeaders_;
};

class ConnectException : public core::Exception {
 public:
  // Message: "Failed to connect to server: " + web error name + ", error code: " + code +
  // ", message: " + message.
  ConnectException(net::WebError webError, const std::string& message, int errorCode);

  net::WebError WebError() const { return webError_; }
  int ErrorCode() const { return errorCode_; }

 private:
  net::WebError webError_;
  int errorCode_;
};

}  // namespace kavrik::kit
