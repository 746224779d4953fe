// Shared by the login tests: record builders, a temporary key directory and log capture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/reporting/crash_reporter.h"
#include "core/util/time_util.h"
#include "kit/track/taxonomy.h"
#include "kit/track/track_service_json.h"
#include "login/accounts/account_details.h"
#include "login/accounts/login_channels.h"
#include "platform/secure_keys.h"
#include "tests/core/log_capture.h"

namespace kavrik::login::testing {

namespace identity = kit::identity;

// Keeps the crash reporter's notices as "<name>: <message>".
class NotingCrashReporter final : public app::reporting::ICrashReporter {
 public:
  void Init(std::shared_ptr<core::DeviceInfoBase>) override {}
  void SetUserData(const app::reporting::UserData&) override {}
  void Trace(std::string_view, const app::reporting::MetaData&) override {}
  void Trace(core::LogLevel, std::string_view) override {}
  void LogException(const std::exception&) override {}
  // An absent message reads as an empty one, so the note then ends right after the colon and
  // space.
  void Notify(std::string_view name, std::optional<std::string_view> message) override {
    notes.push_back(std::string(name) + ": " + std::string(message.value_or("")));
  }
  std::vector<std::string> notes;
};

inline core::DateTime At(std::int64_t unixSeconds) {
  return core::TimeUtil::TimestampToDateTime(unixSeconds);
}

// The token's two times lie an hour apart: issuedAt 1000 gives 1000 and 4600. The token secret
// follows the install id, so accounts with different ids can be told apart by it, while the
// install secret is the same for all. Accounts built without a playerId share player 77.
inline AccountDetails MakeAccount(std::int64_t installId, std::int64_t issuedAt, std::int64_t playerId = 77) {
  identity::GameAccount game{5001, kit::Pid(playerId), true, {}};
  identity::VisToken token{"vis-secret-" + std::to_string(installId), At(issuedAt), At(issuedAt + 3600), {}};
  return AccountDetails(identity::InstallCredentials{installId, "install-secret"}, game, token, std::nullopt,
                        std::nullopt, Metadata());
}

// Sets only the id and a name derived from it, so 12 becomes "user12"; the other fields keep their
// defaults.
inline identity::UserAccount MakeUser(std::int64_t vid) {
  identity::UserAccount user;
  user.Id = kit::Vid(vid);
  user.Name = "user" + std::to_string(vid);
  return user;
}

// The secret carries the vid, which lets a test tell whose token was stored or search for it in
// the logs.
inline SsoTokenInfo MakeSso(std::int64_t vid, std::int64_t issuedAt) {
  return SsoTokenInfo(MakeUser(vid),
                      identity::SsoToken{"sso-secret-" + std::to_string(vid), At(issuedAt), {}});
}

using kit::track::Taxonomy;

// One recorded count with its optional parts flattened: a missing counter reads as "", a missing
// value as 0 and a missing taxonomy as a default one, so a test cannot tell missing from default.
struct Count {
  std::string counter;
  std::int64_t value;
  Taxonomy taxonomy;
};

// Keeps every count it is asked to send; every other track call is the unconfigured JSON
// service's (which sends nothing).
class RecordingTrackService final : public kit::track::TrackServiceJson {
 public:
  RecordingTrackService() : TrackServiceJson(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
  ResultTask LogCount(const kit::track::OptString& counter, kit::track::OptLong value,
                      const kit::track::TaxonomyPtr& taxonomy, const kit::track::OptString& attribute,
                      kit::track::OptBool sampleByUser, kit::track::OptDouble sampleRate,
                      kit::track::OptTime fromTime, const kit::track::OptString& appId) override {
    // Fails the test if a count uses a parameter that Count does not keep, so nothing is dropped
    // unnoticed. An explicit sampleByUser of false passes as not given. The count is recorded even
    // when this check fails.
    EXPECT_FALSE(attribute || sampleByUser.value_or(false) || sampleRate || fromTime || appId);
    // The taxonomy is copied, so a caller that changes its own afterwards does not alter the
    // record.
    counts.push_back({counter.value_or(""), value.value_or(0), taxonomy ? *taxonomy : Taxonomy()});
    return ResultTask::FromResult();
  }
  std::vector<Count> counts;
};

// A channel that answers at once: its sign-ins with `login` (a cancellation unless set), its
// logouts with a success, counting them.
class AnsweringChannel final : public LoginChannelBase {
 public:
  explicit AnsweringChannel(identity::AuthenticationMethod method, bool frictionless = false)
      : method_(method), frictionless_(frictionless) {}
  identity::AuthenticationMethod AuthenticationMethod() const override { return method_; }
  bool SupportsFrictionless() const override { return frictionless_; }
  platform::Task<bool> IsAuthenticated() override { return platform::Task<bool>::FromResult(true); }
  // Answers with a copy of `login` as it stands at the call, so a test can change the answer
  // between two sign-ins.
  ChannelLoginTask Login() override { return ChannelLoginTask::FromResult(login); }
  // Gives the same answer whatever SupportsFrictionless says; respecting that flag is left to the
  // caller.
  ChannelLoginTask LoginFrictionless() override { return Login(); }
  ChannelLogoutTask Logout() override {
    ++logouts;
    return ChannelLogoutTask::FromResult(ChannelLogoutResult::Success());
  }

  ChannelLoginResult login =
      ChannelLoginResult::Error(LoginChannelErrorInfo{LoginChannelFailure::Canceled, {}});
  int logouts = 0;

 private:
  identity::AuthenticationMethod method_;
  bool frictionless_;
};

// A fresh directory for key files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    // The random suffix keeps test processes that run side by side out of each other's key files.
    path_ = std::filesystem::temp_directory_path() / ("kavrik_login_" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the whole test run; a directory that cannot be removed is simply left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class LoginLogTest : public core::testing::LogCaptureTest {
 protected:
  // Counts messages, not occurrences: a message that holds the fragment twice adds one. An empty
  // fragment matches every message.
  std::size_t CountLogs(const std::string& fragment) const {
    // Held in a local so that begin and end below belong to the same list.
    const auto messages = capture_->Messages();
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [&](const std::string& m) { return m.find(fragment) != std::string::npos; }));
  }
  // Joins the messages with a newline after each, which suits a check that some text, such as a
  // token's secret, appears in none of them.
  std::string AllLogs() const {
    std::string all;
    for (const auto& message : capture_->Messages()) all += message + "\n";
    return all;
  }
};

}  // namespace kavrik::login::testing
