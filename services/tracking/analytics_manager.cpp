/*
 * Turns analytics hooks into a load time, progress flags and an up-to-date user-data text. The
 * constructor subscribes to the hooks; app started stores the time that start interactive later
 * subtracts, and start interactive also sends the first user data, which frame-time reports then
 * refresh. Without a package or its hooks nothing is subscribed and the values keep their
 * defaults.
 */
#include "services/tracking/analytics_manager.h"

namespace kavrik::services::tracking {

AnalyticsManager::AnalyticsManager(std::shared_ptr<kit::analytics::AnalyticsPackageBase> analytics,
                                   UserDataSource userData, Clock clock)
    : analytics_(std::move(analytics)), userData_(std::move(userData)), clock_(std::move(clock)) {
  hooks_ = analytics_ ? analytics_->AnalyticsHooks() : nullptr;
  if (!hooks_) return;
  // The handlers capture a bare pointer to this object, so they must be unsubscribed before it is
  // destroyed; the stored tokens make that possible.
  appStartedToken_ = hooks_->AppStarted().Subscribe([this](auto&, const auto&) { OnAppStarted(); });
  startInteractiveToken_ =
      hooks_->StartInteractive().Subscribe([this](auto&, const auto&) { OnStartInteractive(); });
  userAuthenticatedToken_ =
      hooks_->UserAuthenticated().Subscribe([this](auto&, const auto&) { OnUserAuthenticated(); });
  frameTimeToken_ = hooks_->TrackFrameTime().Subscribe([this](auto&, const auto&) { OnTrackFrameTime(); });
}

// Clearing the token makes a second call harmless, so Dispose can go through all four hooks even
// after some handlers have removed themselves.
void AnalyticsManager::Drop(std::optional<core::SubscriptionToken>& token, auto& hook) {
  if (token) hook.Unsubscribe(*token);
  token.reset();
}

void AnalyticsManager::Dispose(bool disposing) {
  if (disposed_) return;
  disposed_ = true;
  if (!disposing || !hooks_) return;
  Drop(appStartedToken_, hooks_->AppStarted());
  Drop(startInteractiveToken_, hooks_->StartInteractive());
  Drop(userAuthenticatedToken_, hooks_->UserAuthenticated());
  Drop(frameTimeToken_, hooks_->TrackFrameTime());
}

void AnalyticsManager::OnAppStarted() {
  Drop(appStartedToken_, hooks_->AppStarted());
  startTime_ = clock_();
  appStarted_ = true;
}

void AnalyticsManager::OnStartInteractive() {
  Drop(startInteractiveToken_, hooks_->StartInteractive());
  // Without a start there is nothing to measure from; the load time stays zero.
  if (startTime_) loadTime_ = clock_() - *startTime_;
  startInteractive_ = true;
  SetUserData(false);
}

void AnalyticsManager::OnUserAuthenticated() {
  Drop(userAuthenticatedToken_, hooks_->UserAuthenticated());
  userAuthenticated_ = true;
}

void AnalyticsManager::OnTrackFrameTime() { SetUserData(true); }

void AnalyticsManager::SetUserData(bool onlyWhenChanged) {
  if (!userData_) return;
  auto text = userData_();
  if (onlyWhenChanged && lastUserData_ == text) return;
  const auto service = analytics_->AnalyticsService();
  // Without a service the text is not remembered, so a later frame-time report tries again.
  if (!service) return;
  service->SetUserData(text);
  lastUserData_ = std::move(text);
}

}  // namespace kavrik::services::tracking
