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
// - IConnectionEventTracker: the tracked disconnect and reconnect events.
// - IUserDataCache: the user data service's cache.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

// The directory pages events are reported from (the tracker's numbering).
enum class DirectoryPage {
  Lobby = 1,
  BuyIn = 10,
  InGame = 11,
  BeforeGame = 12,
  Profile = 16,
  BuyChipsButton = 19,
  Background = 21,
  Foreground = 22,
  StoreButton = 25,
  InGameOption = 26,
  Store = 28,
  Tutorial = 30,
  JackpotInfo = 31,
  Invite = 32,
  Buddies = 33,
  UserLevel = 34,
  GameStatistics = 35,
  Customizations = 36,
  Reconnect = 51,
};

class IConnectionEventTracker {
 public:
  virtual ~IConnectionEventTracker() = default;
  virtual void TriggerDisconnectEvent(DirectoryPage page) = 0;
  virtual void TriggerReconnectEvent(DirectoryPage page) = 0;
};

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
  std::shared_ptr<IConnectionEventTracker> eventTracker;
  std::shared_ptr<IUserDataCache> userDataCache;
  std::shared_ptr<IInLineLoading> inLineLoading;

  // The run's services; tests reset them with `Instance() = {}`.
  static ControllerServices& Instance() {
    static ControllerServices services;
    return services;
  }
};

}  // namespace kavrik::app::controllers
