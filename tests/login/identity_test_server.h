// A loopback stand-in for the identity service, shared by the account-flow and client tests: it
// answers each request by the end of its path ("account/create", "token/refresh/v2", ...) with the
// reply set for it, counts what it got, and builds the service's reply envelopes from real records.
// The kit's experiment service shares the address: it assigns a variant to each experiment asked.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "core/util/time_util.h"
#include "kit/identity/identity_records.h"
#include "tests/net/web_test_server.h"

namespace kavrik::login::testing {

// The server that answers through Answer must have stopped (WebTestServer::Stop) before the routes
// are destroyed: its serving threads read them.
class IdentityRoutes {
 public:
  // Requests whose path ends in none of the routes get an empty success, but for the experiment
  // service's, which gets the assignments asked for.
  tests::TestReply Answer(const tests::RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string path = request.target.substr(0, request.target.find('?'));
    for (const auto& [suffix, reply] : routes_) {
      if (path.size() >= suffix.size() &&
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return reply;
    }
    if (path.starts_with("/vexp/v1/apps/") && path.ends_with("/assignments"))
      return tests::TestReply{200, Assignments(request.body), {}, {}, false};
    return tests::TestReply{200, R"({"http_code":200,"data":{}})", {}, {}, false};
  }
  // The experiment service's answer to a request body: every experiment it names, in its
  // "control" variant with the variables the game's experiments are set up with ("VariantC" for
  // the first-time funnel, as the client starts). A body that names none gets no assignments.
  static std::string Assignments(const std::string& requestBody) {
    using Assigned = std::pair<std::string, core::JsonObject>;
    static const Assigned kControl{"control", {}};
    static const std::map<std::string, Assigned> kSetUp = {
        {"all_games_mmp_config", {"control", {{"adjust_enabled", "True"}, {"appsflyer_enabled", "True"}}}},
        {"ftue_funnel_experiment", {"VariantC", {}}},
        {"kavrik_game_config", {"control", {{"pp_update_notice", "false"}}}},
    };
    const core::JsonValue asked = core::Json::Deserialize(requestBody);
    const auto* body = asked.GetIf<core::JsonObject>();
    const core::JsonValue* experiments = body ? body->Find("experiments") : nullptr;
    const auto* names = experiments ? experiments->GetIf<core::JsonValue::List>() : nullptr;
    core::JsonObject assignments;
    for (const core::JsonValue& name : names ? *names : core::JsonValue::List{}) {
      const auto* text = name.GetIf<std::string>();
      if (text == nullptr) continue;
      const auto found = kSetUp.find(*text);
      const auto& [variant, variables] = found != kSetUp.end() ? found->second : kControl;
      assignments.Set(*text, core::JsonObject{{"variant", variant}, {"variables", variables}});
    }
    return core::Json::Serialize(core::JsonValue(core::JsonObject{{"assignments", std::move(assignments)}}));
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
