#include "kit/common/service_exceptions.h"

#include <utility>

namespace kavrik::kit {

ServiceException::ServiceException(std::string errorCategory, std::string serviceMessage,
                                   HeaderMap responseHeaders)
    : core::Exception("Service error: " + errorCategory + " - " + serviceMessage),
      errorCategory_(std::move(errorCategory)),
      serviceMessage_(std::move(serviceMessage)),
      responseHeaders_(std::move(responseHeaders)) {}

ConnectException::ConnectException(net::WebError webError, const std::string& message, int errorCode)
    : core::Exception("Failed to connect to server: " + std::string(net::ToString(webError)) +
                      ", error code: " + std::to_string(errorCode) + ", message: " + message),
      webError_(webError),
      errorCode_(errorCode) {}

}  // namespace kavrik::kit
