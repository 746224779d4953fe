// The free spin against a loopback game server (chip pushes) and a loopback REST server
// ("free_spin/info", "free_spin/collect") on 127.0.0.1, on the system's UTC clock frozen and moved
// by the test. The lobby is built with the real FreeSpinController; the wheel popup is the
// recording TestFreeSpinUiView unless a test registers the real prefab. Trackers and crash notes
// are recording fakes.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/threading/manual_thread_dispatcher.h"
#include "core/util/time_util.h"
#include "meta/free_spin/free_spin_controller.h"
#include "net/foundation/engine_web_client.h"
#include "net/rest/rest_service.h"
#include "net/rest/web_service.h"
#include "net/rest/web_url_builder.h"
#include "tests/app/event_tracker_stub.h"
#include "tests/meta/lobby_fixture.h"
#include "tests/net/web_redirect.h"
#include "tests/net/web_test_server.h"

namespace kavrik::meta::testing {

// The popup as the controller fills it; showing reports the end of its opening at once.
class TestFreeSpinUiView final : public app::testing::TestView, public IFreeSpinUiView {
 public:
  inline static TestFreeSpinUiView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void Show() override {}
  using app::testing::TestView::SetController;
  void SetController(std::weak_ptr<IFreeSpinController> controller) override {
    this->controller = controller;
  }
  void SetAndShowSpin(const FreeSpinData& data) override {
    shown.push_back(data.SpinInitType);
    TestView::Show();
  }
  void PlaySpin(const net::rest::Prize* prize) override {
    spun.push_back(prize != nullptr ? prize->idx : -1);
  }
  std::weak_ptr<IFreeSpinController> controller;
  std::vector<SpinInitType> shown;
  std::vector<int> spun;
};

class RecordingSpinTracker final : public tests::EventTrackerStub {
 public:
  void TriggerFreeSpinViewEvent(DirectoryPage page, app::tracking::SpinInitType type) override {
    events.push_back(std::string("view ") + std::string(app::tracking::ToString(page)) + " " +
                     std::string(app::tracking::ToString(type)));
  }
  void TriggerFreeSpinActionEvent(app::tracking::ActionType action, const net::rest::Prize* prize) override {
    events.push_back(std::string(app::tracking::ToString(action)) +
                     (prize != nullptr ? " " + std::to_string(prize->idx) : std::string()));
  }
  std::vector<std::string> events;
};

// Fifteen chip prizes with ids 100.. and amounts 1000 * (k + 1).
inline std::string PrizesJson(int count = 15) {
  std::string json = "[";
  for (int k = 0; k < count; ++k) {
    if (k > 0) json += ",";
    json += R"({"idx":)" + std::to_string(100 + k) + R"(,"type":"chips","amount":)" +
            std::to_string(1000 * (k + 1)) + "}";
  }
  return json + "]";
}
inline std::string InfoJson(const std::string& status, int countdown, const std::string& extra = "") {
  return R"({"free_spin_info":{"status":")" + status + R"(","countdown":)" + std::to_string(countdown) +
         R"(,"prizes":)" + PrizesJson() + extra + "}}";
}
inline net::rest::FreeSpinInfo Info(const std::string& status, int countdown) {
  net::rest::FreeSpinInfo info;
  info.status = status;
  info.countdown = countdown;
  std::vector<net::rest::Prize> prizes;
  prizes.reserve(15);

  for (int k = 0; k < 15; ++k)
    prizes.push_back({100 + k, std::string("chips"), std::int64_t{1000} * (k + 1)});
  info.prizes = prizes;
  return info;
}

class FreeSpinTest : public LobbyTest {
 protected:
  static constexpr core::DateTime kStart = core::kUnixEpoch + std::chrono::hours(24 * 20000);

  void SetUp() override {
    LobbyTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(kStart);
    net::rest::ClientParameters::Current() =
        net::rest::ClientParameters{"77", "1.2.3", 42, core::Platform::Android};
    net::NetSettings::Builder settings;
    settings.SetDefaultTimeoutTimeSpan(std::chrono::seconds(3));
    client_ = std::make_shared<net::EngineWebClient>(settings.Build(), webDispatcher_);
    rest_ = std::make_shared<net::rest::RestService>(client_);
    net::rest::WebService::Instance().SetWebService(rest_);
    kavrik::tests::RedirectToServer(*client_, net::rest::EnvironmentExtension::BaseUrl(rest_->Environment()),
                                    web_);
    web_.SetHandler([this](const tests::RecordedRequest& request) {
      std::lock_guard lock(repliesMutex_);
      for (const auto& [path, reply] : replies_)
        if (request.target.rfind("/" + path, 0) == 0) return reply;
      return tests::TestReply{404, "{}", {}, std::chrono::milliseconds(0), false};
    });
    app::controllers::ControllerServices::Instance().eventTracker = tracker_;
    TestFreeSpinUiView::last = nullptr;
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::FreeSpin),
        [](platform::SceneObject& root) { root.AddComponent<TestFreeSpinUiView>(); });
    spin_ = app::controllers::Controller::Make<FreeSpinController>(nullptr);
    lobby_ = LobbyController::Create(nullptr, nullptr, spin_, nullptr, nullptr, nullptr);
    lobby_->SetMaintenanceController(maintenance_);
  }

  void TearDown() override {
    // The server's thread answers from members declared after it: it stops before they go.
    web_.Stop();
    lobby_.reset();
    spin_.reset();
    net::rest::WebService::Instance().ResetForTests();
    core::TimeUtil::ClearOverrideDateTimeUtc();
    LobbyTest::TearDown();
  }

  void Reply(const std::string& path, int status, const std::string& body) {
    std::lock_guard lock(repliesMutex_);
    replies_[path] = tests::TestReply{status, body, {}, std::chrono::milliseconds(0), false};
  }
  void MoveClock(std::chrono::seconds by) {
    now_ += by;
    core::TimeUtil::SetOverrideDateTimeUtc(now_);
  }
  // Frames (which drive both servers' answers) until `done`, at most 10 s of real time.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Pump(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::size_t Sent(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& request : web_.Requests()) n += request.target.rfind("/" + path, 0) == 0 ? 1 : 0;
    return n;
  }
  // The wheel popup is up and reported open.
  bool WheelOpened() const { return spin_->CurrentViewState() == ViewState::Opened; }
  // Presses the lobby button on an available spin and waits for the popup.
  void OpenWheel() {
    Reply("free_spin/info", 200, InfoJson("available", 0));
    spin_->OnPressedFreeSpinButtonOnLobby(false);
    ASSERT_TRUE(RunUntil([this] { return WheelOpened(); }));
  }

  core::DateTime now_ = kStart;
  tests::WebTestServer web_;
  std::mutex repliesMutex_;
  std::map<std::string, tests::TestReply> replies_;
  std::shared_ptr<core::threading::ManualThreadDispatcher> webDispatcher_ =
      std::make_shared<core::threading::ManualThreadDispatcher>(true);
  std::shared_ptr<net::EngineWebClient> client_;
  std::shared_ptr<net::rest::RestService> rest_;
  std::shared_ptr<RecordingSpinTracker> tracker_ = std::make_shared<RecordingSpinTracker>();
  std::shared_ptr<FreeSpinController> spin_;
};

}  // namespace kavrik::meta::testing
