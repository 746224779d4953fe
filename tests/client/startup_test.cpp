// The client's start-up against a loopback server: the kit's packages start in their order and
// only what this build lacks is named as absent; the services client's session handling runs
// (readiness, then a server-reported expiry handled once); the legal service hears the game
// server's legal answers from the start; Warn lines reach the remote log endpoint in one batch
// with their credentials masked.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/reporting/logger.h"
#include "app/screens/camera_controller.h"
#include "app/screens/reference_layout.h"
#include "app/screens/safe_area_components.h"
#include "app/screens/screen_handler.h"
#include "app/views/canvas_factory.h"
#include "core/logging/log.h"
#include "core/util/time_util.h"
#include "kit/common/service_session.h"
#include "kit/common/services_common_package.h"
#include "kit/metrics/analytics/shared_state.h"
#include "kit/remotelog/batched_log_service.h"
#include "kit/remotelog/log_service.h"
#include "login/legal/legal_service_provider.h"
#include "net/protocol/session_messages.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"
#include "tests/client/client_fixture.h"
#include "tests/client/scene_query.h"
#include "tests/kit/kit_test_util.h"
#include "tests/support/screen_checks.h"

namespace kavrik::client {
namespace {

using testing::ClientStartUp;

class StartUpProbe {};

constexpr const char* kStarted = "[KavrikPackageProvider]::OnAppStarted package started: ";
constexpr const char* kAbsent = "packages not in this build, their steps are skipped: ";

std::shared_ptr<kit::ServiceSession> SessionWithToken() {
  auto session = std::make_shared<kit::ServiceSession>("pw", kit::Vid(std::int64_t{77}), kit::Snid::Facebook,
                                                       kit::Snuid(std::string("fb-1")));
  session->SetToken(std::string("session-token"), core::TimeUtil::CurrentDateTime() + std::chrono::hours(1));
  return session;
}

TEST_F(ClientStartUp, KitPackagesStartInTheKitsOrderAndOnlyMissingOnesAreNamedAbsent) {
  Start();
  const std::vector<std::string> expected = {
      "services common", "identity",           "track",        "vexp",
      "compliance",      "messaging",          "graph",        "remote log",
      "analytics",       "user acquisition",   "vtrack",       "authentication",
      "facebook",        "sign in with apple", "notifications"};
  std::size_t previous = 0;
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    const std::size_t line = LineOf(kStarted + name);
    ASSERT_LT(line, Lines().size());
    EXPECT_GE(line, previous);
    previous = line;
  }
  // Every package of the kit's order is in this build (payments and ads included), and so is the
  // attribution wrapper: nothing is named absent.
  for (const std::string_view name : app::KavrikPackageProvider::KitPackageOrder()) {
    SCOPED_TRACE(name);
    EXPECT_LT(LineOf(std::string(kStarted) + std::string(name)), Lines().size());
  }
  EXPECT_FALSE(Logged(kAbsent));
  for (const char* step : {"InitServices done", "ReportAppStarted done", "StartNetwork done"}) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(Logged(step));
  }
  EXPECT_FALSE(Logged("StartGame skipped"));
  EXPECT_FALSE(Logged("legal service (LegalServiceProviderOnServer) is not in this build"));
}

// The scene's screen handler and main camera are there from the start-up on, made by the first
// canvas, whose scaler asks for the handler: every canvas is scaled to the safe area from the first
// frame, and again whenever the screen changes while the client runs.
TEST_F(ClientStartUp, TheScreenHandlerAndTheCameraRunFromTheStartAndEveryCanvasFollowsTheScreen) {
  Start();
  ASSERT_EQ(testing::Shown<app::screens::ScreenHandler>().size(), 1U);
  ASSERT_EQ(testing::Shown<app::screens::CameraController>().size(), 1U);
  const platform::Camera* camera = testing::Shown<app::screens::CameraController>()[0]->Camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(platform::Camera::Main(), camera);
  platform::Canvas* canvas = app::views::CanvasFactory::Instance()->GetDefaultCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->GetSceneObject().GetComponent<app::screens::CanvasScaler>(), nullptr);
  EXPECT_EQ(canvas->WorldCamera(), camera);
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    EXPECT_NEAR(canvas->ScaleFactor(), screen_checks::SafeArea().width / app::screens::kReferenceResolution.x,
                1e-4f);
  }
  EXPECT_TRUE(Logged("Screen Layout Changed"));
}

// The first screen check runs at start-up once the game log is up, at every screen size: its line
// reaches the console and the log file once each, after the logger's own step, and the default
// canvas is scaled to the safe area from the first frame.
class FirstScreenCheck : public ClientStartUp,
                         public ::testing::WithParamInterface<screen_checks::Resolution> {
 protected:
  void TearDown() override {
    ClientStartUp::TearDown();
    screen_checks::UseScreen(screen_checks::kResolutions[0]);
  }
  static std::size_t Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }
  static std::vector<std::string> FileLogLines() {
    std::vector<std::string> lines;
    std::istringstream text(app::reporting::Logger::ReadLogs());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

TEST_P(FirstScreenCheck, ReachesTheGameLogOnceAfterTheLoggerStarted) {
  constexpr const char* kChanged = "Screen Layout Changed";
  constexpr const char* kLoggerDone = "[GameInitializer]::SetLogger done";
  const screen_checks::Resolution& resolution = GetParam();
  platform::Screen::Instance().SimulateDevice(resolution.width, resolution.height,
                                              platform::Screen::kDefaultDpi);
  Start();
  platform::Engine::Instance().Step(1.0 / 60.0);
  platform::Canvas* canvas = app::views::CanvasFactory::Instance()->GetDefaultCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_NEAR(canvas->ScaleFactor(), screen_checks::SafeArea().width / app::screens::kReferenceResolution.x,
              1e-4f);

  EXPECT_EQ(Count(Lines(), kChanged), 1U);
  EXPECT_LT(LineOf(kLoggerDone), LineOf(kChanged));

  // The file log is buffered: the line is there once a later write or flush has passed it on.
  ASSERT_TRUE(StepUntil([&] { return Count(FileLogLines(), kChanged) > 0; }));
  for (int i = 0; i < 30; ++i) platform::Engine::Instance().Step(1.0 / 60.0);
  const std::vector<std::string> file = FileLogLines();
  ASSERT_EQ(Count(file, kChanged), 1U);
  const auto at = [&](const char* text) {
    return std::find_if(file.begin(), file.end(),
                        [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_LT(at(kLoggerDone), at(kChanged));
  EXPECT_NE(at(kChanged)->find("| INFO | "), std::string::npos) << *at(kChanged);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstScreenCheck,
                         ::testing::Values(screen_checks::kResolutions[0], screen_checks::kResolutions[3]),
                         [](const auto& info) { return screen_checks::TestNameOf(info.param); });

TEST_F(ClientStartUp, SessionHandlingRunsOverTheServicesClient) {
  // Every kit request is answered as an expired session.
  server_.SetHandler([](const tests::RecordedRequest&) {
    tests::TestReply reply;
    reply.status = 403;
    reply.headers = {{"ERROR-CATEGORY", "pbr.auth.Expired"}};
    reply.body = R"({"success":false})";
    return reply;
  });
  Start();
  const auto client = Provider()->Get<kit::ServicesCommonPackageBase>()->Client();
  EXPECT_FALSE(Logged("ServicesCommon.Client READY"));
  client->SetSession(SessionWithToken());
  ASSERT_TRUE(StepUntil([&] { return Logged("[PackageProvider]::StartGame ServicesCommon.Client READY"); }));
  // The payments package is in the build: its step runs, the later ones are skipped.
  EXPECT_FALSE(Logged("StartListeningCatalogUpdates skipped"));
  EXPECT_TRUE(
      Logged("[PackageProvider]::StartListeningCatalogUpdates listening to the purchaser's catalogue"));
  // The analytics steps run: the start-up phase, and the interactive stretch under the session id,
  // whose start the analytics manager answers with the provider's user-data text.
  EXPECT_FALSE(Logged("[PackageProvider]::AuthenticationAcquiredSession SetGamePhase skipped"));
  const auto analytics = Provider()->Get<kit::analytics::SharedState>();
  EXPECT_EQ(analytics->CurrentGamePhase, kit::analytics::GamePhase::InAppStartLoading);
  ASSERT_TRUE(analytics->SessionId.has_value());
  EXPECT_EQ(analytics->CurrentUserData, Provider()->GetUserData());

  // Two requests meet the expired session; the restore runs once and finds no stored account.
  // The test reads what the session did from the log, not the request's answer.
  for (int i = 0; i < 2; ++i)
    (void)client->RequestString(std::string("identity/v1/ping"), net::WebMethod::Get);
  ASSERT_TRUE(StepUntil([&] { return server_.RequestCount() >= 2 && Logged("Failed to restore session"); }));
  const auto lines = Lines();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("Session expired. Restoring session") != l.npos; }),
            1);
  EXPECT_TRUE(
      Logged("Failed to restore session. Reloading. LoginError: NoLoginAvailable, LoginCredentials: null"));
}

TEST_F(ClientStartUp, TheLegalServiceHearsTheGameServerFromTheStart) {
  Start();
  auto& legal = login::LegalServiceProviderOnServer::Instance();
  net::protocol::AuthenticateResponse login;
  login.Legal = std::make_shared<net::protocol::LegalUserPrint>();
  login.Legal->MandatoryTosVersionUpdated = true;
  login.Legal->MandatoryPpVersionUpdated = true;
  legal.Set(login);
  ASSERT_TRUE(legal.ShouldShowLegalPopup() || legal.LegalUserPrint());
  net::socket::GameService::Instance().OnServiceConnected();  // the answers come over a live link
  bool accepted = false;
  legal.AcceptLegal(net::protocol::LegalType::All, [&] { accepted = true; });
  net::socket::GameService::Instance().OnResponseReceived(std::make_shared<net::protocol::SignTosResponse>());
  net::socket::GameService::Instance().OnResponseReceived(std::make_shared<net::protocol::SignPpResponse>());
  EXPECT_TRUE(accepted);
  EXPECT_FALSE(legal.LegalUserPrint()->MandatoryTosVersionUpdated);
  EXPECT_FALSE(legal.LegalUserPrint()->MandatoryPpVersionUpdated);
  // It was obtained in start-up's own step, before start-up ended.
  EXPECT_LT(LineOf("[GameInitializer]::InitServices done"), LineOf("[GameInitializer]::Initialize done"));
}

TEST_F(ClientStartUp, WarnLinesReachTheRemoteLogInOneBatchWithCredentialsMasked) {
  Start();
  const std::string secret = "tok-SECRET-123";
  const std::string reply = R"({"user":"ann","access_token":")" + secret + R"("})";
  core::logging::Log<StartUpProbe>::Warn("{0}", reply);
  core::logging::Log<StartUpProbe>::Warn("second warning");
  core::logging::Log<StartUpProbe>::Info("an info line stays local");
  for (int i = 0; i < 5; ++i)
    platform::Engine::Instance().Step(1.0 / 60.0);  // the appender posts to the frame
  auto service = std::dynamic_pointer_cast<kit::remotelog::BatchedLogService>(
      Provider()->Get<kit::remotelog::ILogService>());
  ASSERT_NE(service, nullptr);
  service->Flush();
  const std::string path = "/log/v1/app/" + Provider()->AppId() + "/levels";
  ASSERT_TRUE(StepUntil([&] {
    for (const auto& request : server_.Requests())
      if (request.target == path) return true;
    return false;
  }));
  std::string body;
  for (const auto& request : server_.Requests()) {
    if (request.target != path) continue;
    const auto encoding = request.headers.find("content-encoding");
    body = encoding != request.headers.end() && encoding->second == "gzip"
               ? kit::testing::Gunzip(request.body)
               : request.body;
  }
  EXPECT_NE(body.find("second warning"), std::string::npos) << body;
  EXPECT_NE(body.find("ann"), std::string::npos);
  EXPECT_NE(body.find(R"("level":"warn")"), std::string::npos);
  EXPECT_EQ(body.find(secret), std::string::npos);
  EXPECT_EQ(body.find("an info line stays local"), std::string::npos);
}

}  // namespace
}  // namespace kavrik::client
