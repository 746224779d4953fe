// A loopback stand-in for the identity service, shared by the account-flow and client tests: it
// answers each request by the end of its path ("account/create", "token/refresh/v2", ...) with the
// reply set for it, counts what it got, and builds the service's reply envelopes from real records.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/util/time_util.h"
#include "kit/identity/identity_records.h"
#include "tests/net/web_test_server.h"

namespace kavrik::login::testing {

// The server that answers through Answer must have stopped (WebTestServer::Stop) before the routes
// are destroyed: its serving threads read them.
class IdentityRoutes {
 public:
  // Requests whose path ends in none of the routes get an empty success.
  tests::TestReply Answer(const tests::RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string path = request.target.substr(0, request.target.find('?'));
    for (const auto& [suffix, reply] : routes_) {
      if (path.size() >= suffix.size() &&
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return reply;
    }
    return tests::TestReply{200, R"({"http_code":200,"data":{}})", {}, {}, false};
  }
  void Set(const std::string& suffix, tests::TestReply reply) {
    std::lock_guard lock(mutex_);
    routes_[suffix] = std::move(reply);
  }

  static tests::TestReply Data(const std::string& json) {
    return tests::TestReply{200, R"({"http_code":200,"data":)" + json + "}", {}, {}, false};
  }
  // A failure of the service string of the category (e.g. "vis.account.accountNotFound").
  static tests::TestReply Failure(int code, const std::string& category, const std::string& detail = "null") {
    return tests::TestReply{400,
                            R"({"http_code":400,"error_data":{"code":)" + std::to_string(code) +
                                R"(,"category":")" + category + R"(","message":"refused","detail":)" +
                                detail + "}}",
                            {},
                            {},
                            false};
  }

 private:
  std::mutex mutex_;
  std::map<std::string, tests::TestReply> routes_;
};

// An account the service creates: install id and secret, player 77 of app 5001, a vis token.
inline kit::identity::AccountCreated CreatedAccount(std::int64_t installId, const std::string& visToken,
                                                    std::int64_t playerId = 77) {
  kit::identity::AccountCreated created;
  created.InstallCredentials =
      kit::identity::InstallCredentials{installId, "install-secret-" + std::to_string(installId)};
  created.GameAccount = kit::identity::GameAccount{5001, kit::Pid(playerId), true, {}};
  const auto now = core::TimeUtil::CurrentDateTime();
  created.VisToken = kit::identity::VisToken{visToken, now, now + std::chrono::hours(12), {}};
  return created;
}

inline kit::identity::AccountUpdated RefreshedAccount(const std::string& visToken,
                                                      std::int64_t playerId = 77) {
  kit::identity::AccountUpdated updated;
  updated.GameAccount = kit::identity::GameAccount{5001, kit::Pid(playerId), true, {}};
  const auto now = core::TimeUtil::CurrentDateTime();
  updated.VisToken = kit::identity::VisToken{visToken, now, now + std::chrono::hours(12), {}};
  return updated;
}

inline std::size_t CountPath(const std::vector<tests::RecordedRequest>& requests, const std::string& suffix) {
  std::size_t count = 0;
  for (const auto& request : requests) count += request.target.find(suffix) != std::string::npos;
  return count;
}

}  // namespace kavrik::login::testing
