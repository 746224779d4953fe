// The whole client signs in on 127.0.0.1, from a fresh data folder: one HTTP server is the identity
// service, the game's REST backend and the login-funnel collector, a loopback TCP server is the game
// server. Every logger runs at Trace with the file log on; no credential of the sign-in may show in
// a log line, a file of the data folder or a crash report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/json/json.h"
#include "core/util/crypto_util.h"
#include "net/protocol/table_messages.h"
#include "tests/client/sign_in_fixture.h"

namespace kavrik::client {
namespace {

using testing::ClientSignIn;
using testing::kGameToken;
using testing::kSalt;
using testing::kVisToken;
using testing::kWebToken;
using testing::Member;
using testing::ReadFolder;

TEST_F(ClientSignIn, AFreshInstallSignsInToTheKitTheWebAndTheGameServerAndDeclaresItsFunnel) {
  Start();
  TraceEveryLogger();
  ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::AuthenticateRequest>().empty(); }));
  ASSERT_EQ(login::testing::CountPath(server_.Requests(), "account/create"), 1U);
  const auto logins = WebLogins();
  ASSERT_EQ(logins.size(), 1U);
  const std::string deviceId = Member(logins[0].body, "identifier");
  EXPECT_FALSE(deviceId.empty());
  EXPECT_EQ(Member(logins[0].body, "auth_type"), "Anonymous");
  const std::string hash = Member(logins[0].body, "hash");
  EXPECT_EQ(hash, core::CryptoUtil::ToHex(
                      core::CryptoUtil::ComputeSHA256Hash(core::CryptoUtil::AsBytes(deviceId + kSalt))));
  EXPECT_EQ(Member(logins[0].body, "vis_token"), kVisToken);
  EXPECT_EQ(GameRequests<net::protocol::AuthenticateRequest>()[0]->Token, kGameToken);

  auto accepted = std::make_shared<net::protocol::AuthenticateResponse>();
  accepted->IsFirstTimeUser = true;
  game_.Send(net::socket::testing::ResponseFrames({accepted}));
  ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::SetVariantRequest>().empty(); }));
  // Answered as a server would; the client waits for it unless its funnel is VariantC.
  auto variant = std::make_shared<net::protocol::SetVariantResponse>();
  variant->VariantGameFunnel = GameRequests<net::protocol::SetVariantRequest>()[0]->VariantGameFunnel;
  game_.Send(net::socket::testing::ResponseFrames({variant}));
  // The post-login steps are over. The experiment service assigns the funnel VariantC, whose first
  // install passes under the image transition straight to a practice table: the lobby asks the
  // server for one.
  ASSERT_TRUE(StepUntil([&] { return !GameRequests<net::protocol::QuickPlayRequest>().empty(); }));
  EXPECT_EQ(GameRequests<net::protocol::QuickPlayRequest>().size(), 1U);
  // Launch, login screen, login click, vendor login, web and game-server login, the login time, and
  // the main screen: the practice table's cover posts it just before asking for the table. Posted
  // in this order, but parallel connections may deliver them in any order, so all eight are awaited.
  ASSERT_TRUE(StepUntil([&] { return CollectorSteps().size() >= 8; }));
  auto steps = CollectorSteps();
  std::sort(steps.begin(), steps.end());
  EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));

  std::string lines;
  for (const auto& line : Lines()) lines += line + "\n";
  for (const auto& line : trace_->Messages()) lines += line + "\n";
  std::string reports;
  for (const auto& report : reporter_->Exceptions()) reports += report.name + " " + report.message + "\n";
  for (const auto& user : reporter_->Users()) reports += user + "\n";
  EXPECT_FALSE(reporter_->Users().empty()) << "the signed-in user reaches the crash reports";
  const std::string stored = ReadFolder(folder_.Path());
  for (const std::string& secret : {std::string(kVisToken), std::string(kGameToken), std::string(kWebToken),
                                    hash, std::string(kSalt), collectorToken_}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(lines.find(secret), std::string::npos);
    EXPECT_EQ(reports.find(secret), std::string::npos);
    EXPECT_EQ(stored.find(secret), std::string::npos);
  }
}

// The experiment service assigns each experiment the client asks for, the game's own after the
// session starts and the acquisition partners' toggle: the client reads both answers and logs no
// error about either.
TEST_F(ClientSignIn, TheClientReadsTheAssignmentsOfEveryExperimentItAsksForWithoutAnError) {
  Start();
  TraceEveryLogger();
  ASSERT_NO_FATAL_FAILURE(AcceptGameLogin());
  const auto logged = [&](const std::string& text) {
    const auto entries = trace_->Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& entry) { return entry.message.find(text) != std::string::npos; });
  };
  ASSERT_TRUE(StepUntil([&] {
    return logged("[Vexp] Experiment Results:") &&
           logged("ParseMMPToggleConfigResultFromVexpResults result returned");
  }));
  EXPECT_TRUE(
      logged("[Vexp] Experiment Results:\nccpa_all_games: control\nftue_funnel_experiment: VariantC\n"
             "kavrik_game_config: control\n"));
  std::vector<std::string> errors;
  for (const auto& entry : trace_->Entries()) {
    const bool experiments = entry.name.find("vexp") != std::string::npos ||
                             entry.name.find("Vexp") != std::string::npos ||
                             entry.name.find("MMPToggle") != std::string::npos;
    if (entry.level >= core::logging::LogLevel::Error && experiments)
      errors.push_back(entry.name + ": " + entry.message);
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace kavrik::client
