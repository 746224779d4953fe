// MirelWebRequestHelper: how a finished engine web request ended, for the debug menu's offer-image
// downloads. A protocol error is an HTTP answer with an error status (400 or more); a connection
// error is any other failure (no answer: host, route, TLS, time-out, bad URL, abort). Both are
// false for a none, unfinished or clean request.
#pragma once

#include "platform/web/http_request.h"

namespace kavrik::ads {

class MirelWebRequestHelper {
 public:
  static bool IsConnectionError(const platform::HttpRequest* request) {
    return request != nullptr && request->IsDone() && !request->Error().empty() &&
           request->ResponseCode() < 400;
  }
  static bool IsProtocolError(const platform::HttpRequest* request) {
    return request != nullptr && request->IsDone() && request->ResponseCode() >= 400;
  }
};

}  // namespace kavrik::ads
