// The services of outer subsystems that the controller framework drives, each behind the smallest
// interface it needs, so that the shell does not depend on the subsystems that provide them. The
// start-up code installs an adapter for each in ControllerServices; one left unset is skipped (the
// step that needs it does nothing).
//
// - IGameConnection: the game service: its disconnected event (raised on the main thread when a
//   logged-in connection ends; not after its own Logout), Logout and Clear.
// - ILoadingOverlay: the loading overlay (a counted request: Show adds one, Hide removes one,
//   Reset drops all); its dismiss time-out is its own.
// - IInLineLoading: the small loading indicator placed inside a panel's area: Show opens it in the
//   parent last set and runs `onTimeOut` (may be empty) if Hide does not come within the time-out.
// - ITopMessages: the top-of-screen message banner.
// - ICrashNotifier: the crash reporter's non-fatal notices.
// - ILocalizer: the translation of a term.
// - IEventTracker: the game's event tracker (app/tracking/event_tracker.h): the tracked disconnect
//   and reconnect events.
// - IUserDataCache: the user data service's cache.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/tracking/event_tracker.h"
#include "core/util/event.h"

namespace kavrik::platform {
class RectTransform;
}

namespace kavrik::app::controllers {

class IGameConnection {
 public:
  virtual ~IGameConnection() = default;
  virtual core::Event<>& OnDisconnected() = 0;
  virtual void Logout() = 0;
  virtual void Clear() = 0;
};

class ILoadingOverlay {
 public:
  virtual ~ILoadingOverlay() = default;
  virtual void Show(int dismissTimeoutSeconds) = 0;
  virtual void Hide() = 0;
  virtual void Reset() = 0;
};

class IInLineLoading {
 public:
  virtual ~IInLineLoading() = default;
  virtual void SetParent(platform::RectTransform& parent) = 0;
  virtual void Show(int timeoutSeconds, std::function<void()> onTimeOut) = 0;
  virtual void Hide() = 0;
};

class ITopMessages {
 public:
  virtual ~ITopMessages() = default;
  virtual void TriggerMessage(const std::string& message, bool enableCloseButton) = 0;
};

class ICrashNotifier {
 public:
  virtual ~ICrashNotifier() = default;
  virtual void Notify(const std::string& name, const std::string& message) = 0;
};

class ILocalizer {
 public:
  virtual ~ILocalizer() = default;
  virtual std::string Localized(const std::string& term) = 0;
};

using tracking::DirectoryPage;
using tracking::IEventTracker;

class IUserDataCache {
 public:
  virtual ~IUserDataCache() = default;
  virtual void ClearCache() = 0;
};

struct ControllerServices {
  std::shared_ptr<IGameConnection> gameConnection;
  std::shared_ptr<ILoadingOverlay> loadingOverlay;
  std::shared_ptr<ITopMessages> topMessages;
  std::shared_ptr<ICrashNotifier> crashNotifier;
  std::shared_ptr<ILocalizer> localizer;
  std::shared_ptr<IEventTracker> eventTracker;
  std::shared_ptr<IUserDataCache> userDataCache;
  std::shared_ptr<IInLineLoading> inLineLoading;

  // The run's services; tests reset them with `Instance() = {}`.
  static ControllerServices& Instance() {
    static ControllerServices services;
    return services;
  }
};

}  // namespace kavrik::app::controllers
