// AnalyticsManager: follows four hooks of the analytics package - app started, start interactive,
// user authenticated and frame-time reports - measures the load time from app started to start
// interactive, records which of the first three fired, and keeps the analytics service's user-data
// text current ("version:tier:initialDpi:currentDpi" from the given source).
//
// - The first three hooks are handled once each (the handler removes itself); the frame-time handler
//   stays until Dispose.
// - LoadTime is read on a monotonic clock (replaceable in tests); it stays zero when start interactive
//   comes before app started.
// - A frame-time report sets the user data only when its text changed since the last one set.
// - Dispose runs once and removes the remaining handlers; the destructor disposes.
//
// Handlers run on the thread that raises the hooks (the main thread); no locks.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/util/event.h"
#include "kit/metrics/analytics/analytics_package.h"

namespace kavrik::services::tracking {

class AnalyticsManager {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using UserDataSource = std::function<std::string()>;

  AnalyticsManager(
      std::shared_ptr<kit::analytics::AnalyticsPackageBase> analytics, UserDataSource userData,
      Clock clock = [] { return std::chrono::steady_clock::now(); });
  ~AnalyticsManager() { Dispose(); }
  AnalyticsManager(const AnalyticsManager&) = delete;
  AnalyticsManager& operator=(const AnalyticsManager&) = delete;

  void Dispose() { Dispose(true); }

  std::chrono::steady_clock::duration LoadTime() const { return loadTime_; }
  void SetLoadTime(std::chrono::steady_clock::duration value) { loadTime_ = value; }
  bool AppStarted() const { return appStarted_; }
  bool StartInteractive() const { return startInteractive_; }
  bool UserAuthenticated() const { return userAuthenticated_; }

 private:
  void Dispose(bool disposing);
  void OnAppStarted();
  void OnStartInteractive();
  void OnUserAuthenticated();
  void OnTrackFrameTime();
  void SetUserData(bool onlyWhenChanged);
  static void Drop(std::optional<core::SubscriptionToken>& token, auto& hook);

  std::shared_ptr<kit::analytics::AnalyticsPackageBase> analytics_;
  std::shared_ptr<kit::analytics::AnalyticsHooksBase> hooks_;
  UserDataSource userData_;
  Clock clock_;
  std::chrono::steady_clock::duration loadTime_{};
  bool appStarted_ = false;
  bool startInteractive_ = false;
  bool userAuthenticated_ = false;
  std::optional<std::chrono::steady_clock::time_point> startTime_;
  std::optional<std::string> lastUserData_;
  std::optional<core::SubscriptionToken> appStartedToken_, startInteractiveToken_, userAuthenticatedToken_,
      frameTimeToken_;
  bool disposed_ = false;
};

}  // namespace kavrik::services::tracking
