#include "client/app_wiring.h"

#include <string>
#include <vector>

#include "app/audio/audio_catalog.h"
#include "app/audio/audio_manager.h"
#include "app/audio/audio_mixer_service.h"
#include "app/audio/audio_service.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/localization/localization.h"
#include "app/reporting/build_settings.h"
#include "app/reporting/json_file_crash_sdk.h"
#include "app/screens/camera_controller.h"
#include "app/screens/screen_handler.h"
#include "app/views/canvas_factory.h"
#include "app/views/screen_templates.h"
#include "app/views/widgets/buttons/button_base.h"
#include "client/net_wiring.h"
#include "core/device/device_info_engine_linux.h"
#include "core/engine/plugin_callback_bridge.h"
#include "core/package_info.h"
#include "core/storage/storage_profiler.h"
#include "net/socket/game_service.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::client {

namespace {

constexpr int kSfxPoolSize = 8;

}  // namespace

core::Event<>& GameConnection::OnDisconnected() {
  return net::socket::GameService::Instance().OnDisconnected();
}
void GameConnection::Logout() { net::socket::GameService::Instance().Logout(); }
void GameConnection::Clear() { net::socket::GameService::Instance().Clear(); }

std::string Localizer::Localized(const std::string& term) {
  return app::localization::Localization::Localized(term);
}

void RegisterSortingLayers() {
  // Every layer a view placement, a seat or the tutorial names; without them each canvas falls back
  // to Default and the tutorial's dark layer could lift nothing above the table.
  for (const char* layer : kSortingLayers) platform::SortingLayers::Instance().Add(layer);
}

void RegisterStartUpTypes(const std::shared_ptr<app::reporting::ICrashReporter>& reporter) {
  RegisterSortingLayers();
  // The main camera, screen handler and canvas factory, which start-up makes (EnsureScreenHandler,
  // once the game log is up) before the first canvas: the canvases and the table lay themselves
  // out on the screen through them.
  app::views::RegisterScreenTemplates();
  core::RegisterPackageModules();
  core::RegisterStorageProfilerType();
  core::DeviceInfoEngineLinux::RegisterType({std::string(kProductName), KAVRIK_VERSION});
  core::PluginCallbackBridge::Instance();
  app::ButtonSounds::SetClickSound(
      [] { app::audio::AudioManager::Instance().PlaySfx(app::audio::SoundType::ButtonClick, false); });
  auto& services = app::controllers::ControllerServices::Instance();
  // One adapter for the process, as the game service it stands for: whoever subscribed through it
  // can still unsubscribe after a later start-up installed the services again.
  static const auto connection = std::make_shared<GameConnection>();
  services.gameConnection = connection;
  services.topMessages = app::controllers::TopPopupController::Instance();
  services.localizer = std::make_shared<Localizer>();
  services.crashNotifier = std::make_shared<CrashReporterNotices>(reporter);
}

std::shared_ptr<app::reporting::ICrashReporter> MakeCrashReporter(
    const std::filesystem::path& dataDirectory) {
  app::reporting::CrashReporterSettings settings;
  settings.ApiKey = app::reporting::BuildSettings::Current().CrashReporterApiKey();
  return std::make_shared<app::reporting::BugSnagCrashReporter>(
      std::make_shared<app::reporting::JsonFileCrashSdk>(dataDirectory), settings);
}

platform::Prefab AudioServiceTemplate() {
  using namespace app::audio;
  return platform::Prefab("AudioService", [](platform::SceneObject& root) {
    auto mixer = std::make_shared<platform::AudioMixer>("Master");
    mixer->AddGroup(std::string(AudioMixerService::BackgroundMusicGroup));
    mixer->AddGroup(std::string(AudioMixerService::SfxGroup));
    mixer->ExposeParameter(std::string(AudioMixerService::MusicVolumeParam),
                           AudioMixerService::MaxVolumeValue);
    mixer->ExposeParameter(std::string(AudioMixerService::SfxVolumeParam), AudioMixerService::MaxVolumeValue);
    auto* mixerService = root.AddComponent<AudioMixerService>(mixer, kSfxPoolSize);
    root.AddComponent<AudioService>(
        mixerService, std::make_shared<AudioCatalog>(std::vector<AudioCatalog::AudioClipItem>{}));
  });
}

void EnsureEventSystem() {
  if (platform::EventSystem::Current() != nullptr) return;
  platform::SceneObject& object = platform::Engine::Instance().CreateSceneObject("EventSystem");
  if (platform::Application::Instance().IsPlaying()) object.SetSurvivesSceneChange(true);
  object.AddComponent<platform::EventSystem>();
}

void EnsureScreenHandler() {
  app::screens::CameraController::Instance();
  app::screens::ScreenHandler::Instance();
}

}  // namespace kavrik::client
