#include "platform/engine/application.h"

namespace kavrik::platform {

Application& Application::Instance() {
  static Application application;
  return application;
}

Application::Application() : mainThread_(std::this_thread::get_id()) {}

std::filesystem::path Application::PersistentDataPath() const {
  std::lock_guard lock(pathMutex_);
  return persistentDataPath_;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
  std::lock_guard lock(pathMutex_);
  persistentDataPath_ = std::move(path);
}

void Application::Reset() {
  playing_.store(true);
  quitRequested_.store(false);
  SetPersistentDataPath({});
  targetFrameRate_ = -1;
  sleepTimeout_ = kSystemSetting;
  multiTouchEnabled_ = true;
  pauseChanged_.Clear();
  focusChanged_.Clear();
  wantsToQuit_.Clear();
  quitting_.Clear();
}

}  // namespace kavrik::platform
