// ClientStartUp: the whole client started the way the executable starts it (the composition root's
// options, the real provider and kit), in a temporary data folder, with a loopback HTTP server in
// place of the maker's services. Records the game log lines and every crash report. Frames are
// stepped by hand; waits are bounded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/reporting/crash_reporter.h"
#include "app/startup/game_initializer.h"
#include "client/app_wiring.h"
#include "client/composition.h"
#include "core/container/vdk.h"
#include "core/util/exception.h"
#include "kit/common/services_settings.h"
#include "login/legal/legal_service_provider.h"
#include "net/socket/game_service.h"
#include "net/socket/neighbour_services.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/key_value_store.h"
#include "platform/ui/screen.h"
#include "tests/core/temp_folder.h"
#include "tests/net/web_test_server.h"

namespace kavrik::client::testing {

// Records what reaches the crash reporter: exceptions by type name and message, notices by name.
class RecordingCrashReporter final : public app::reporting::ICrashReporter {
 public:
  struct Report {
    std::string name;
    std::string message;
  };
  void Init(std::shared_ptr<core::DeviceInfoBase>) override {}
  void SetUserData(const app::reporting::UserData& user) override {
    std::string text = user.ToString();
    for (const auto& [key, value] : user.GetMetaData())
      text.append(" ").append(key).append("=").append(value);
    std::lock_guard lock(mutex_);
    users_.push_back(std::move(text));
  }
  void Trace(std::string_view, const app::reporting::MetaData&) override {}
  void Trace(core::LogLevel, std::string_view) override {}
  void LogException(const std::exception& exception) override {
    const auto details = core::DescribeException(exception);
    Add({details.typeName, details.message});
  }
  void Notify(std::string_view name, std::optional<std::string_view> message) override {
    Add({std::string(name), std::string(message.value_or(""))});
  }
  std::vector<Report> Exceptions() const {
    std::lock_guard lock(mutex_);
    return reports_;
  }
  // The user sections given to the reporter, as text.
  std::vector<std::string> Users() const {
    std::lock_guard lock(mutex_);
    return users_;
  }

 private:
  void Add(Report report) {
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
  }
  mutable std::mutex mutex_;
  std::vector<Report> reports_;
  std::vector<std::string> users_;
};

// Points the kit's services at the test's server (a registration holds no state of its own, so
// the address waits in a slot for the one provider a test builds).
class LoopbackServices final : public core::Vdk::Dependency<> {
 public:
  static std::string& BaseUrl() {
    static std::string url;
    return url;
  }
  void Init(core::Vdk::Builder& builder) override {
    builder.AddDecorator<kit::ServicesSettings>(
        [](core::Vdk::Initializer&, const std::shared_ptr<kit::ServicesSettings>& settings) {
          return kit::ServicesSettings::Builder(*settings)
              .SetVarloServiceUrl(BaseUrl() + "/")
              .SetAllowCustomServiceUrl(true)
              .Build();
        });
  }
};

// Every file under `folder`, joined: where a secret must not be stored in clear.
inline std::string ReadFolder(const std::filesystem::path& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    all += text.str();
  }
  return all;
}

class ClientStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    // The headless device a new process starts on, whatever screen the test before chose.
    platform::Screen::Instance().ResetForTests();
    platform::Application::Instance().SetPersistentDataPath(folder_.Path());
    platform::KeyValueStore::Open(folder_.Path());
    LoopbackServices::BaseUrl() = server_.BaseUrl();
    RegisterStartUpTypes(reporter_);
    app::controllers::DefaultControllerFactory::ResetForTests();
  }
  void TearDown() override {
    // A failing case shows what the client logged up to the failure (the sink keeps it from the
    // console otherwise).
    if (HasFailure()) {
      const auto lines = Lines();
      const std::size_t first = lines.size() > kLinesShownOnFailure ? lines.size() - kLinesShownOnFailure : 0;
      std::cerr << "---- the client's last " << (lines.size() - first) << " log lines ----\n";
      for (std::size_t i = first; i < lines.size(); ++i) std::cerr << lines[i] << '\n';
    }
    if (game_) game_->Dispose();
    game_.reset();
    // The handlers that derived fixtures give the server answer from their own members, which go
    // before this fixture's: the server stops serving first.
    server_.Stop();
    login::LegalServiceProviderOnServer::ResetInstance();
    // The next test's client starts as a new process does, with a game service of its own: this
    // one's may still hold the table it was at.
    net::socket::GameService::ResetInstance();
    net::socket::NeighbourServices::Reset();
    app::controllers::DefaultControllerFactory::ResetForTests();
    // The popup queue may still hold the lobby a signed-in test reached, and the top bar the
    // message a test showed.
    app::controllers::UiQueueManager::ResetForTests();
    app::controllers::TopPopupController::ResetForTests();
    platform::Engine::Instance().ResetForTests();
    // The run ends as the application's does: nothing the client started is left to fire later.
    platform::Engine::Instance().NotifyApplicationQuit();
  }

  // Runs the start-up; extra registrations go after the client's own.
  void Start(const std::vector<core::DependencyType>& extra = {}) {
    CompositionOptions options;
    options.crashReporter = crashReporter_ ? crashReporter_ : reporter_;
    options.logSink = [this](core::logging::LogLevel, const std::string& line) {
      std::lock_guard lock(linesMutex_);
      lines_.push_back(line);
    };
    options.extraPackages = {core::DependencyType::Of<LoopbackServices>()};
    options.settings = settings_;
    options.withoutLoginScreen = !withLoginScreen_;
    for (auto& type : extra) options.extraPackages.push_back(type);
    composition_ = std::make_shared<Composition>(std::move(options));
    game_ = std::make_unique<app::GameInitializer>(composition_->StartUpOptions());
    ASSERT_TRUE(game_->OnCreated());
  }

  std::shared_ptr<app::KavrikPackageProvider> Provider() const { return composition_->Provider(); }

  // Steps frames (and lets the network threads run) until `done` or thirty seconds. The deadline
  // is wall-clock time, which only a failing wait uses up: it is wide because a sanitized build on
  // a machine busy with other builds steps frames many times slower.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // One frame, after the servers answered what must be answered whatever the test waits for.
  void StepFrame() {
    BeforeFrame();
    platform::Engine::Instance().Step(1.0 / 60.0);
  }
  // What a derived fixture's servers answer before every frame.
  virtual void BeforeFrame() {}

  static constexpr std::size_t kLinesShownOnFailure = 300;

  std::vector<std::string> Lines() const {
    std::lock_guard lock(linesMutex_);
    return lines_;
  }
  // The index of the first line containing `text`, or the line count.
  std::size_t LineOf(const std::string& text) const {
    const auto lines = Lines();
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
    return static_cast<std::size_t>(found - lines.begin());
  }
  bool Logged(const std::string& text) const { return LineOf(text) < Lines().size(); }

  core::testing::TempFolder folder_;
  tests::WebTestServer server_;
  // Absent: the packaged settings file.
  std::optional<app::ProviderSettings> settings_;
  // The login screen opens and signs in at start-up only in the tests of the sign-in.
  bool withLoginScreen_ = false;
  std::shared_ptr<RecordingCrashReporter> reporter_ = std::make_shared<RecordingCrashReporter>();
  // Set: the provider's crash reporter instead of reporter_ (the client's own, writing files).
  std::shared_ptr<app::reporting::ICrashReporter> crashReporter_;
  std::shared_ptr<Composition> composition_;
  std::unique_ptr<app::GameInitializer> game_;
  mutable std::mutex linesMutex_;
  std::vector<std::string> lines_;
};

}  // namespace kavrik::client::testing
