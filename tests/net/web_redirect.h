// Points a web client at a loopback test server: its requests under a service's base URL go to the
// server instead, path and query kept, so the code under test builds its real addresses. The
// server must outlive the client's requests.
#pragma once

#include <string>
#include <utility>

#include "net/foundation/web_client_base.h"
#include "net/foundation/web_request_base.h"
#include "tests/net/web_test_server.h"

namespace kavrik::tests {

inline void RedirectToServer(net::WebClientBase& client, std::string serviceBaseUrl,
                             const WebTestServer& server) {
  client.SetRewriteHook([&server, base = std::move(serviceBaseUrl)](net::WebRequestBase& request) {
    if (request.Url().rfind(base, 0) == 0)
      request.SetUrl(server.BaseUrl() + request.Url().substr(base.size()));
  });
}

}  // namespace kavrik::tests
