// The built kavrik executable, given settings that name loopback servers, signs in on its own: it
// creates an anonymous account at the identity service, posts the REST "login", authenticates at
// the game server with the issued token, declares its funnel, and exits 0 after its frames. The
// settings file sits in "resources/" beside a link to the executable, which is where the client
// looks first; the other packaged files come from the build tree (its working directory).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "net/protocol/session_messages.h"
#include "tests/core/temp_folder.h"
#include "tests/login/identity_test_server.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "tests/net/web_test_server.h"

extern char** environ;

namespace kavrik::client {
namespace {

namespace fs = std::filesystem;
using login::testing::CreatedAccount;
using login::testing::IdentityRoutes;

constexpr const char* kGameToken = "GAMETOKEN-EXE-30";

TEST(KavrikExecutable, SignsInAgainstTheServersItsSettingsNameAndExitsCleanly) {
  core::testing::TempFolder folder;
  tests::WebTestServer http;
  net::socket::testing::TestServer game;
  IdentityRoutes routes;
  routes.Set("account/create",
             IdentityRoutes::Data(CreatedAccount(3101, "VISTOKEN-EXE-30", 3131).ToJson().ToString()));
  http.SetHandler([&](const tests::RecordedRequest& request) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/login") {
      return tests::TestReply{200,
                              std::string(R"({"web_token":"WEBTOKEN-EXE","game_token":")") + kGameToken +
                                  R"(","servers":[{"host":"127.0.0.1","port":)" +
                                  std::to_string(game.Port()) +
                                  R"(}],"user":{"uid":78,"auth_type":"anonymous"},"varlo":{"vid":3131}})",
                              {},
                              {},
                              false};
    }
    if (path.starts_with("/receiver/v1/http/")) return tests::TestReply{200, "{}", {}, {}, false};
    return routes.Answer(request);
  });

  // The executable's link with its own settings beside it.
  const fs::path bin = folder.Path() / "bin";
  fs::create_directories(bin / "resources");
  std::error_code linkError;
  fs::create_hard_link(KAVRIK_EXECUTABLE, bin / "kavrik", linkError);
  if (linkError) fs::copy_file(KAVRIK_EXECUTABLE, bin / "kavrik");
  std::string settings;
  {
    std::ifstream packaged(fs::path(KAVRIK_BUILD_DIR) / "resources" / "provider_settings.json");
    settings.assign(std::istreambuf_iterator<char>(packaged), std::istreambuf_iterator<char>());
  }
  const std::string loopback = ",\"RestBaseUrl\":\"" + http.BaseUrl() + "\",\"ServicesUrl\":\"" +
                               http.BaseUrl() + "\",\"SumoLogicCollectorUrl\":\"" + http.BaseUrl() +
                               "\",\"SumoLogicCollectorToken\":\"" + std::string(118, 'E') + "==\"";
  settings.insert(settings.rfind('}'), loopback);
  std::ofstream(bin / "resources" / "provider_settings.json") << settings;

  const std::string executable = (bin / "kavrik").string();
  const std::string dataDir = (folder.Path() / "data").string();
  // 720 frames are 12 s: the sign-in takes about one, and the run ends before the client's 15 s
  // of server silence would drop the connection (this server answers no heartbeat) and sign in again.
  std::vector<std::string> arguments = {executable, "--frames", "720", "--data-dir", dataDir};
  std::vector<char*> argv;
  argv.reserve(arguments.size());

  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, KAVRIK_BUILD_DIR);
  const std::string log = (folder.Path() / "kavrik.log").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, executable.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // The game server answers the client's Authenticate and its funnel declaration.
  bool authenticated = false;
  bool declared = false;
  int status = 0;
  bool exited = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto received = game.Received();
    if (!authenticated &&
        !net::socket::testing::RequestsOf<net::protocol::AuthenticateRequest>(received).empty()) {
      EXPECT_EQ(net::socket::testing::RequestsOf<net::protocol::AuthenticateRequest>(received)[0]->Token,
                kGameToken);
      game.Send(
          net::socket::testing::ResponseFrames({std::make_shared<net::protocol::AuthenticateResponse>()}));
      authenticated = true;
    }
    if (authenticated && !declared &&
        !net::socket::testing::RequestsOf<net::protocol::SetVariantRequest>(received).empty()) {
      game.Send(
          net::socket::testing::ResponseFrames({std::make_shared<net::protocol::SetVariantResponse>()}));
      declared = true;
    }
    if (waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!exited) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(exited) << "the client did not quit after its frames";
  const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!clean) {
    std::ifstream output(log);
    std::string text((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    // A sanitizer's report from its start; otherwise the output's last lines, where the exit is.
    const std::size_t report = text.find("ERROR: AddressSanitizer");
    const std::size_t from =
        report != std::string::npos ? report : (text.size() > 6000 ? text.size() - 6000 : 0);
    ADD_FAILURE() << "status " << status << ", output:\n" << text.substr(from, 6000);
  }
  EXPECT_EQ(login::testing::CountPath(http.Requests(), "account/create"), 1U);
  std::size_t logins = 0;
  for (const auto& request : http.Requests()) logins += request.target.rfind("/login", 0) == 0 ? 1 : 0;
  EXPECT_EQ(logins, 1U);
  EXPECT_TRUE(authenticated);
  EXPECT_TRUE(declared);
}

}  // namespace
}  // namespace kavrik::client
