// The game's device information is the provider's device (its crash reports' device section shows
// it), the player summary is signed with the same login hash rule as the web login, from the salt
// of the settings, and the sign-in methods of an account without any are reported with their
// reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "app/util/kavrik_device_info.h"
#include "client/app_wiring.h"
#include "client/login_wiring.h"
#include "core/util/crypto_util.h"
#include "login/accounts/account_errors.h"
#include "login/game/vis_authentication.h"
#include "tests/client/sign_in_fixture.h"
#include "tests/core/log_capture.h"

namespace kavrik::client {
namespace {

using testing::ClientSignIn;
using testing::ClientStartUp;
using testing::kSalt;
using testing::ReadFolder;

// Gives the expected hash independently of the client's login code: the digest of the text's raw
// bytes, written as hex.
std::string Sha256Hex(const std::string& text) {
  return core::CryptoUtil::ToHex(core::CryptoUtil::ComputeSHA256Hash(core::CryptoUtil::AsBytes(text)));
}

using ClientDevice = ClientStartUp;

TEST_F(ClientDevice, TheCrashReportsDeviceSectionCombinesNetworkAndCarrier) {
  // The reporter writes below the test's own folder, so the report sent further down can be read
  // back from "crash-reports" there.
  crashReporter_ = MakeCrashReporter(folder_.Path());
  Start();
  EXPECT_NE(std::dynamic_pointer_cast<app::util::KavrikDeviceInfo>(Provider()->Device()), nullptr);
  Provider()->CrashReporter()->Notify("Probe", "the device section");
  const std::filesystem::path reports = folder_.Path() / "crash-reports";
  ASSERT_TRUE(std::filesystem::exists(reports));
  const std::string written = ReadFolder(reports);
  // Pins the shape of the field and not its values, which depend on the machine: both parts must
  // be there in this order, but either may be empty, so "NETWORK(),CARRIER()" matches too.
  EXPECT_TRUE(std::regex_search(
      written, std::regex(R"re("ConnectionType"\s*:\s*"NETWORK\([^()"]*\),CARRIER\([^()"]*\)")re")))
      << written;
}

TEST_F(ClientSignIn, ThePlayerSummaryOfAnAttachConflictIsHashedWithTheSettingsSalt) {
  restRoutes_["/user/summary"] =
      tests::TestReply{200, R"({"level":9,"chips":1200,"name":"Other"})", {}, {}, false};
  Start();
  // Tracing starts before the login is accepted, so that the search for the salt at the end also
  // covers what is logged during the sign-in.
  TraceEveryLogger();
  AcceptGameLogin();
  const kit::identity::LoginCredentials credentials{kit::identity::AuthenticationMethod::Facebook, "fb-77",
                                                    "secret"};
  // The conflict names player 4242, the account whose summary is fetched; the same number must
  // come back as player_id in the request's query.
  const auto conflict = login::AttachConflict::Create(credentials, kit::Pid(4242));
  auto task = Provider()->Get<login::VisAuthenticationService>()->FetchPlayerSummary(conflict);
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result()->level, 9);

  std::string summaryTarget;
  std::string loginHash;
  // The two requests carry the hash in different places: the summary in its query, the login in
  // its body. Cutting the target at '?' leaves the bare path, and a target without a query stays
  // whole because find then returns npos.
  for (const auto& request : server_.Requests()) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/user/summary") summaryTarget = request.target;
    if (path == "/login") loginHash = testing::Member(request.body, "hash");
  }
  ASSERT_FALSE(summaryTarget.empty());
  const std::string deviceId = Provider()->Device()->DeviceUniqueIdentifier().value_or("");
  // With an empty device id the expected value would be the digest of the salt alone, and a client
  // that lost the id would still pass.
  ASSERT_FALSE(deviceId.empty());
  // The id comes first and the salt follows with no separator: an id "ab" and a salt "cd" would be
  // hashed as "abcd". Another order gives another digest.
  const std::string expected = Sha256Hex(deviceId + kSalt);
  EXPECT_NE(summaryTarget.find("hash=" + expected), std::string::npos) << summaryTarget;
  EXPECT_NE(summaryTarget.find("player_id=4242"), std::string::npos) << summaryTarget;
  EXPECT_EQ(loginHash, expected) << "the web login and the summary share one rule";

  // Gathers what the client left behind, namely files, log lines, traced messages, reported
  // exceptions and reported users, since the plain salt must appear in none of them.
  std::string everything = ReadFolder(folder_.Path());
  for (const auto& line : Lines()) everything += line + "\n";
  for (const auto& line : trace_->Messages()) everything += line + "\n";
  for (const auto& report : reporter_->Exceptions()) everything += report.name + " " + report.message + "\n";
  for (const auto& user : reporter_->Users()) everything += user + "\n";
  EXPECT_EQ(everything.find(kSalt), std::string::npos);
}

using GetAuthMethodsTest = core::testing::LogCaptureTest;

TEST_F(GetAuthMethodsTest, AnAccountWithoutSignInMethodsIsReportedWithItsReason) {
  testing::RecordingCrashReporter reporter;
  kit::identity::VisToken token;
  token.Token = "VIS";
  kit::identity::GameAccount game;
  game.PlayerId = kit::Pid(8);
  const login::AccountDetails account(kit::identity::InstallCredentials{8, "install-secret-8"}, game, token,
                                      kit::identity::UserAccount{}, std::nullopt, std::nullopt);
  // The account has install credentials and a user account without sign-in methods, yet must not
  // count as anonymous, or the test would not be about the empty list.
  ASSERT_FALSE(account.IsAnonymous());
  EXPECT_EQ(GetAuthMethods(account, &reporter), "Unknown");
  constexpr const char* kReason =
      "[PackageProvider]::GetAuthMethods: AuthenticationContexts are empty. Returning Unknown";
  ASSERT_EQ(reporter.Exceptions().size(), 1U);
  EXPECT_EQ(reporter.Exceptions()[0].name, "Auth Method Empty Error");
  EXPECT_EQ(reporter.Exceptions()[0].message, kReason);
  // The same reason goes to the crash reporter exactly once and to the log as an error; other log
  // entries beside it are allowed.
  const auto entries = capture_->Entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const core::testing::CapturedEntry& entry) {
    return entry.level == core::logging::LogLevel::Error && entry.message == kReason;
  }));
}

}  // namespace
}  // namespace kavrik::client
