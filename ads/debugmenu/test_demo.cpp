/*
 * Drives the ads facade through a demo run and logs what it reports. Start calls Run, which pauses
 * and resumes the facade, applies the stored settings, subscribes the log handlers and only then
 * initializes the SDK. VadeInstance links the run to Dispose, which shuts down the same facade
 * once.
 */
#include "ads/debugmenu/test_demo.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "ads/debugmenu/vade_ui_settings_manager.h"
#include "ads/vade_manager.h"
#include "core/text/format.h"
#include "platform/engine/application.h"
#include "platform/engine/console.h"
#include "platform/ui/screen.h"

namespace kavrik::ads::debugmenu {
namespace {

void Info(const std::string& line) { platform::Console::Instance().Log(line); }

}  // namespace

bool TestDemo::IsTablet() {
  const auto& screen = platform::Screen::Instance();
  const double width = screen.Width();
  const double height = screen.Height();
  // A reported density of 0 is replaced by 96 to avoid dividing by zero. A 1920 by 1080 screen has
  // a diagonal of about 2203 pixels: some 22.9 inches at 96 dpi, a tablet, but 5.5 inches at 400
  // dpi, which is not.
  const double dpi = screen.Dpi() == 0.0f ? 96.0 : static_cast<double>(screen.Dpi());
  return std::sqrt(width * width + height * height) / dpi > 7.0;
}

std::shared_ptr<VexpContext> TestDemo::CreateVexpContext() {
  auto context = std::make_shared<VexpContext>();
  context->AddAttribute("name", "VADE_DEMO");
  context->AddAttribute("version", std::string(VADEManager::GetSDKVersion()));
  context->AddAttribute("mirel_version", std::string(platform::Application::Instance().Version()));
  return context;
}

std::shared_ptr<VadeContext> TestDemo::CreateVadeContext() {
  return std::make_shared<VadeContext>(std::make_shared<UserContext>(), CreateVexpContext());
}

void TestDemo::Start() {
  // A standard exception from Run, such as the one for an absent facade, ends here as a logged
  // error.
  try {
    Run();
  } catch (const std::exception& error) {
    platform::Console::Instance().LogError(std::string("TestDemo: ") + error.what());
  }
}

void TestDemo::Run() {
  VADEManager* facade = VADEManager::Instance();
  if (facade == nullptr) throw std::runtime_error("the scene holds no VADEManager");
  facade->Pause();
  Info("Testing: VADEManager.Instance.Pause.");
  facade->Resume();
  Info("Testing: VADEManager.Instance.Resume.");
  // Set before the subscriptions, because the initialization handler reads it to report
  // IsInitialized.
  VadeInstance = facade;
  VADEUISettingsManager::SetSettingsFromPrefs();
  // The event may be absent, in which case initialization goes ahead without this log line.
  if (auto* initialized = facade->OnSDKInitialized()) {
    initialized->Subscribe([this](SDK sdk, const std::string& message) {
      const auto* instance = VadeInstance.Get();
      Info(core::Format("{0} Initialized. Message: {1} and IsInitialized: {2}", std::string(ToString(sdk)),
                        message, instance != nullptr && instance->IsInitialized()));
    });
  }
  facade->OnDidTrackImpressionData.Subscribe([](const AdImpressionData& data) {
    const auto& details = data.GetAdImpressionDetails();
    const auto& revenue = data.GetAdRevenueDetails();
    Info(core::Format("Impression Details: {0} and Revenue Details: {1}", details ? details->ToString() : "",
                      revenue ? revenue->ToString() : ""));
  });
  facade->OnMakeTrackCall.Subscribe(
      [](const TrackContext& context) { Info(core::Format("TrackContext: {0}", context.ToString())); });
  // Initialization comes last so that the handlers above also receive events raised during the
  // call.
  facade->InitializeSDKWithVadeContext(ClientId(), CreateVadeContext(),
                                       std::string(VADEManager::GetSDKVersion()));
}

void TestDemo::Dispose() {
  Info("TestDemo::Dispose()");
  Dispose(true);
}

void TestDemo::Dispose(bool disposing) {
  // Only the first call with true does the work. A call with false changes nothing, so a later
  // call with true still disposes the facade.
  if (disposed_ || !disposing) return;
  if (auto* facade = VadeInstance.Get()) facade->Dispose();
  VadeInstance = platform::ObjectRef<VADEManager>();
  disposed_ = true;
}

}  // namespace kavrik::ads::debugmenu
